// Elements of every stored variety, built as the element class builds them, for the
// record tests and the fuzz corpus they write.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "geometry/element_buffer.h"
#include "geometry/element_kind.h"
#include "sealmodel/element_defaults.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {

// One named element with the pictures stored beside it; the name labels each case in failures.
struct RecordCase {
  std::string name;
  ElementData element;
  ElementPictures pictures;
};

// Ten bytes, the eight-byte PNG signature and then two seed bytes, so each fake picture differs
// from the others; seed 255 wraps its second byte to 0 through the uint8_t cast.
inline Bytes FakePng(std::uint8_t seed) {
  return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, seed, static_cast<std::uint8_t>(seed + 1)};
}

// Sets the system GUI texts under the default text, path text and font numbers; the seal tests
// clear them again with ClearUnitTexts in teardown.
inline void FillDefaultTexts() {
  SetUnitText(kSystemGuiSection, kDefaultTextNumber, L"SEAL TEXT");
  SetUnitText(kSystemGuiSection, kDefaultPathTextNumber, L"ON A PATH");
  SetUnitText(kSystemGuiSection, kDefaultFontNumber, L"Serif Face");
}

// A zig-zag with x stepping 2000 and y alternating 0 and 500: PathOf(3) gives (0,0), (2000,500),
// (4000,0).
inline geometry::TPoints PathOf(int count) {
  geometry::TPoints path;
  for (int i = 0; i < count; ++i) path.push_back({2000 * i, 500 * (i % 2)});
  return path;
}

// Character offsets on every plane, so that the stored delta block carries values.
inline void OffsetCharacters(ElementData& e) {
  // Character c gets 10 * c + which on plane which: character 1 gets 10 to 15 and character 2 gets
  // 20 to 25, so every value differs from every other.
  for (int c = 0; c < static_cast<int>(e.text.size()); ++c)
    for (int which = 0; which < 6; ++which)
      geometry::SetTextDelta(e.points, 10 * c + which, c, which, e.styleWord);
}

inline std::vector<RecordCase> AllRecordCases() {
  using namespace geometry;
  FillDefaultTexts();
  std::vector<RecordCase> cases;
  // Kinds 0 to 11 except 10, each with default data and no pictures.
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
    cases.push_back({"shape" + std::to_string(kind), DefaultElementData(kind, {}), {}});

  RecordCase picture{"picture", DefaultElementData(ekImage, {}), {}};
  picture.element.text = L"C:\\pictures\\logo.png";
  picture.pictures.picturePng = FakePng(1);
  cases.push_back(picture);

  RecordCase by_code{"texture_by_code", DefaultElementData(ekEllipse, {}), {}};
  // This texture case identifies its texture by a fingerprint code, while the next one names a
  // texture file; both carry a texture picture.
  by_code.element.fingerprintCode = 0x30007;
  by_code.pictures.texturePng = FakePng(2);
  cases.push_back(by_code);

  RecordCase by_picture{"texture_by_picture", DefaultElementData(ekRectangle, {}), {}};
  by_picture.element.textureFile = L"C:\\textures\\grain.bmp";
  by_picture.pictures.texturePng = FakePng(3);
  cases.push_back(by_picture);

  RecordCase word_list{"word_list", DefaultElementData(ekRoundRect, {}), {}};
  // The colours are given explicitly here, rather than left at their defaults.
  word_list.element.colors = {7, 0x3000E6, 0xFFFFFF, 3, 4, 2, 6};
  cases.push_back(word_list);

  RecordCase path{"path", DefaultElementData(ekPath, {}), {}};
  SetPathBuffer(path.element, PathOf(5));
  cases.push_back(path);

  for (int kind : {ekArcText, ekLineText}) {
    RecordCase text{"text" + std::to_string(kind), DefaultElementData(kind, {}), {}};
    OffsetCharacters(text.element);
    cases.push_back(text);
  }
  RecordCase on_path{"text22", DefaultElementData(ekPathText, {}), {}};
  // The path is laid before the offsets are set; the case after it keeps the path-text kind with
  // no InitTextOnPath call at all.
  InitTextOnPath(on_path.element, PathOf(4));
  OffsetCharacters(on_path.element);
  cases.push_back(on_path);
  cases.push_back({"text22_without_path", DefaultElementData(ekPathText, {}), {}});
  return cases;
}

// Writes one file of a fuzz corpus and reads it back: the bytes the fuzzer starts from,
// empty when the file could not be written.
inline Bytes WriteCorpusFile(const std::filesystem::path& path, const Bytes& bytes) {
  {
    // The inner scope closes the output stream before the file is read back, so the read sees
    // everything written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened also leaves the stream not good, so it returns empty too.
    if (!out.good()) return {};
  }
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as bytes; if it cannot be opened, both iterators are at the end and the
  // result is empty.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tessaroxa::sealmodel

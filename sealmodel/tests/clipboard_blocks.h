// Private clipboard blocks as copying writes them, and the same blocks damaged one way
// each, as another program (or a half-finished copy) could leave them: shared by the
// reader's tests, the page's paste and the paste through the running program.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/byte_append.h"
#include "geometry/element_kind.h"
#include "sealmodel/clipboard_stream.h"
#include "sealmodel/element_defaults.h"
#include "sealmodel/element_record.h"
#include "sealmodel/seal_record.h"

namespace tessaroxa::sealmodel::test_support {

inline Bytes ClipboardSealRecord(std::int32_t groupId, int elements) {
  SealData seal;
  seal.groupId = groupId;
  std::vector<StoredElement> stored;
  for (int i = 0; i < elements; ++i)
    stored.push_back({DefaultElementData(geometry::ekEllipse, {}), {}});
  Bytes out;
  WriteSealRecord(seal, stored, out);
  return out;
}

inline Bytes ClipboardSealsBlock(std::initializer_list<Bytes> records) {
  const std::vector<Bytes> list(records);
  Bytes out;
  WriteClipboardSeals(list, out);
  return out;
}

// One rectangle of a seal of width x height mm.
inline Bytes ClipboardElementBlock(double width = 30, double height = 20) {
  Bytes record;
  WriteElementRecord(DefaultElementData(geometry::ekRectangle, {}), {}, record);
  Bytes out;
  WriteClipboardElement(width, height, record, out);
  return out;
}

inline void PutBlockI32(Bytes& bytes, std::size_t at, std::int32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

struct DamagedClipboardBlock {
  std::string name;
  Bytes bytes;
};

// Each longer than the 4 bytes below which a block counts as empty, so each is taken
// for seal data and must be refused as damaged.
inline std::vector<DamagedClipboardBlock> DamagedClipboardBlocks() {
  const Bytes seals = ClipboardSealsBlock({ClipboardSealRecord(1, 1), ClipboardSealRecord(1, 2)});
  const Bytes element = ClipboardElementBlock();
  // The element's record starts after the count and the two sizes; its fields lie at
  // these places within it (a shape without strings or pictures).
  constexpr std::size_t kRecordAt = 20, kPointCountAt = kRecordAt + 8,
                        kTextCountAt = kRecordAt + 164, kPicturePresentAt = kRecordAt + 184;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<DamagedClipboardBlock> blocks = {
      {"seals cut in half", Bytes(seals.begin(), seals.begin() + seals.size() / 2)},
      {"seals cut by one byte", Bytes(seals.begin(), seals.end() - 1)},
      {"count and nothing else", Bytes{2, 0, 0, 0, 0}},
      {"element cut short", Bytes(element.begin(), element.end() - 10)},
      {"element sizes only", Bytes(element.begin(), element.begin() + kRecordAt)},
      {"seal width NaN", ClipboardElementBlock(nan, 20)},
      {"seal height 1e300", ClipboardElementBlock(30, 1e300)},
      {"seal width beyond any page", ClipboardElementBlock(1e7, 20)},
  };
  const struct {
    const char* name;
    const Bytes& base;
    std::size_t at;
    std::int32_t value;
  } lies[] = {
      {"one seal more than written", seals, 0, 3},
      {"negative seal count", seals, 0, -1},
      {"seal count beyond the bytes", seals, 0, 0x7FFFFFFF},
      {"point count one more", element, kPointCountAt, 15},
      {"point count huge", element, kPointCountAt, 0x7FFFFFFF},
      {"string beyond the end", element, kTextCountAt, 1000},
      {"negative string length", element, kTextCountAt, -2},
      {"picture beyond the end", element, kPicturePresentAt, 1},
      {"negative path size", element, element.size() - 8, -1},
  };
  for (const auto& lie : lies) {
    Bytes bytes = lie.base;
    PutBlockI32(bytes, lie.at, lie.value);
    blocks.push_back({lie.name, bytes});
  }
  return blocks;
}

}  // namespace tessaroxa::sealmodel::test_support

// Pictures that must not load, made byte by byte, for the tests that open them through
// the designer's picture routes: damaged copies of small good pictures and the picture
// library's own bombs, each with the "MESSAGE_BOX" entry that names its reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/gif_encoder.h"
#include "imaging/jpeg_encoder.h"
#include "imaging/png_codec.h"
#include "imaging/tests/bomb_pictures.h"
#include "sealmodel/picture_failure.h"

namespace tessaroxa::designer::test_support {

// The offset of a GIF's first LZW code size: after the screen, its colour table, the
// extensions and the first image's descriptor with its own colour table. The size of
// the bytes when there is no image.
inline std::size_t GifCodeSizeAt(const Bytes& gif) {
  std::size_t at = 13;
  if (gif.size() > 10 && (gif[10] & 0x80)) at += 3u << ((gif[10] & 7) + 1);
  while (at < gif.size() && gif[at] == 0x21) {
    at += 2;
    while (at < gif.size() && gif[at] != 0) at += gif[at] + 1u;
    ++at;
  }
  if (at + 10 > gif.size() || gif[at] != 0x2C) return gif.size();
  const std::uint8_t flags = gif[at + 9];
  at += 10;
  if (flags & 0x80) at += 3u << ((flags & 7) + 1);
  return at < gif.size() ? at : gif.size();
}

// Run-length bitmaps of 23168 x 23168 that hold only their end mark (compression 2 is
// 4-bit runs, 1 is 8-bit runs).
inline Bytes RleBomb(std::uint16_t depth) {
  return imaging::test_support::BmpFile(23168, 23168, depth, depth == 4 ? 2 : 1, 16, {0, 1});
}

// A metafile whose second record says it is 0 bytes long.
inline Bytes MetafileOfZeroRecord() { return imaging::test_support::EmfFile({{70, {}, 0}}); }

struct DamagedPicture {
  std::wstring name;
  Bytes bytes;
  int reasonText;  // its "MESSAGE_BOX" entry
};

inline Bytes GoodPicture(const wchar_t* kind) {
  const imaging::Pixmap picture = imaging::test_support::GradientPicture(24, 16);
  Bytes bytes;
  const std::wstring name = kind;
  const bool made = name == L"png"   ? imaging::EncodePng(picture, bytes)
                    : name == L"gif" ? imaging::EncodeGif(picture, false, bytes)
                                     : imaging::EncodeJpeg(picture, bytes);
  return made ? bytes : Bytes{};
}

// Empty when the codecs could not make the good pictures the damaged ones come from.
inline std::vector<DamagedPicture> DamagedPictures() {
  const Bytes png = GoodPicture(L"png"), gif = GoodPicture(L"gif"), jpeg = GoodPicture(L"jpeg");
  const std::size_t codeSize = GifCodeSizeAt(gif);
  if (png.empty() || jpeg.empty() || codeSize >= gif.size()) return {};
  Bytes flippedGif = gif;
  flippedGif[codeSize] ^= 0xF0;  // an LZW code size no picture has
  const Bytes cutPng(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  const int damaged = sealmodel::kPictureDamagedText, tooLarge = sealmodel::kPictureTooLargeText;
  return {
      {L"cut.png", cutPng, damaged},
      {L"flipped.gif", flippedGif, damaged},
      {L"png named.bmp", png, damaged},
      {L"jpeg named.png", jpeg, damaged},
      {L"declared 60000.bmp", imaging::test_support::BmpFile(60000, 60000, 24, 0, 0, {}), tooLarge},
      {L"record of size 0.emf", MetafileOfZeroRecord(), damaged},
      {L"rle4 23168.bmp", RleBomb(4), tooLarge},
  };
}

}  // namespace tessaroxa::designer::test_support

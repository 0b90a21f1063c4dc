// Writes a drawn contact sheet into the build tree as a PNG, for people to look at.
#pragma once

#include <cstdint>
#include <fstream>
#include <vector>

#include "geometry/tests/section_win.h"
#include "imaging/png_codec.h"

namespace tessaroxa::geometry {

// Only 24- and 32-bit sheets: their bytes are blue, green, red like the picture's.
inline bool WriteSheetPng(const Section& sheet, const char* path) {
  if (sheet.bits() < 24) return false;
  imaging::Pixmap picture;
  if (!imaging::AllocatePixmap(picture, static_cast<std::uint64_t>(sheet.width()),
                               static_cast<std::uint64_t>(sheet.height()), 24))
    return false;
  const std::uint8_t* pixels = sheet.Pixels();
  const int step = sheet.bits() / 8;
  for (int y = 0; y < sheet.height(); ++y) {
    const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(y) * sheet.Stride();
    std::uint8_t* out = picture.Row(y);
    for (int x = 0; x < sheet.width(); ++x) {
      out[3 * x] = in[step * x];
      out[3 * x + 1] = in[step * x + 1];
      out[3 * x + 2] = in[step * x + 2];
    }
  }
  std::vector<std::uint8_t> png;
  if (!imaging::EncodePng(picture, imaging::PngOptions{false, 0}, png)) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return out.good();
}

}  // namespace tessaroxa::geometry

// Job pictures as the host hands them over: 1-bit DIB sections (bottom-up or top-down)
// made from text pictures of picture_fixture.h.
#pragma once

#include <windows.h>

#include <cstring>

#include "jobcompiler/job_picture.h"

namespace tessaroxa::jobcompiler::test_support {

struct MonochromeInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[2];
};

// A 1-bit DIB section with the picture's rows, black in entry 0 and white in entry 1;
// top_down stores the top row first (negative height); inverted puts white in entry 0.
inline HBITMAP MonochromeBitmap(const JobPicture& picture, bool top_down = false,
                                bool inverted = false) {
  MonochromeInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = picture.Width;
  info.header.biHeight = top_down ? -picture.Height : picture.Height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  info.colors[inverted ? 0 : 1] = RGBQUAD{255, 255, 255, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info),
                                    DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  const std::size_t stride = RowStride(picture.Width);
  for (std::int32_t row = 0; row < picture.Height; ++row) {
    const std::int32_t stored = top_down ? picture.Height - 1 - row : row;
    std::memcpy(static_cast<std::uint8_t*>(bits) + stride * static_cast<std::size_t>(stored),
                picture.Bits.data() + stride * static_cast<std::size_t>(row), stride);
  }
  return bitmap;
}

}  // namespace tessaroxa::jobcompiler::test_support

#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace tessaroxa::imaging {

// A BMP file as a DIB section in the file's own pixel format; 0 when its headers
// do not fit the file.
HBITMAP LoadBmp(std::span<const std::uint8_t> file);

}  // namespace tessaroxa::imaging

#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "imaging/picture_limit.h"

namespace tessaroxa::imaging {

// A BMP file as a DIB section in the file's own pixel format; 0, with the reason in
// `error`, when its headers do not fit the file or the picture is beyond the limit.
HBITMAP LoadBmp(std::span<const std::uint8_t> file, PictureError& error);

}  // namespace tessaroxa::imaging

// JPEG through libjpeg. Built only where libjpeg is (the Windows builds).
#pragma once

#include <cstdint>
#include <span>

#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// A grey JPEG as an 8-bit picture with a grey palette, a colour one as 24 bits.
bool DecodeJpeg(std::span<const std::uint8_t> jpeg, Pixmap& picture,
                std::size_t max_pixel_bytes = kMaxPixmapBytes);

}  // namespace tessaroxa::imaging

// JPEG through libjpeg. Built only where libjpeg is (the Windows builds).
#pragma once

#include <cstdint>
#include <span>

#include "imaging/picture_limit.h"
#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// The most scans a JPEG may have: progressive files have about ten, rarely a hundred;
// a file with thousands, each walking the whole picture, would take minutes for
// nothing. At the picture limit this many scans take a few seconds.
inline constexpr int kMaxJpegScans = 256;

// A grey JPEG as an 8-bit picture with a grey palette, a colour one as 24 bits.
// kTooLarge beyond the picture limit; kDamaged for a damaged file or one with more
// than kMaxJpegScans scans (decoding stops at the first scan past it).
PictureResult DecodeJpeg(std::span<const std::uint8_t> jpeg, Pixmap& picture,
                         std::size_t max_pixel_bytes = kMaxPictureBytes);

}  // namespace tessaroxa::imaging

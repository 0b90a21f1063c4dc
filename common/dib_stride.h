// The bytes of one row of a device-independent bitmap: the row's bits rounded up to
// whole 32-bit words, as the platform lays out DIBs, DIB sections and the bitmaps of
// metafile and clipboard records.
#pragma once

#include <cstdint>
#include <limits>

namespace tessaroxa {

// 0 for no pixels, no bits, or a width no DIB field can hold; otherwise exact (the
// product stays below 2^38).
constexpr std::uint64_t DibRowStride(std::uint64_t width, int bits_per_pixel) {
  if (bits_per_pixel <= 0 || bits_per_pixel > 64 ||
      width > std::numeric_limits<std::uint32_t>::max())
    return 0;
  return (width * static_cast<std::uint64_t>(bits_per_pixel) + 31) / 32 * 4;
}

}  // namespace tessaroxa

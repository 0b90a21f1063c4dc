#pragma once

#include <cstdint>
#include <vector>

#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// How the writer cuts a 24-bit picture into strips.
struct TiffStripLayout {
  std::uint32_t row_bytes = 0;    // 3 x width
  std::uint32_t strip_bytes = 0;  // row_bytes x rows_per_strip
  std::uint32_t rows_per_strip = 0;
  std::uint32_t strip_count = 0;
};

TiffStripLayout PlanTiffStrips(std::uint32_t width, std::uint32_t height);

// A single-image little-endian TIFF of a 24-bit picture (R, G, B in the file), with
// LZW strips when `compress` is set, the resolution rationals when `dpi` is not 0,
// and the system's Software text. False for a picture that is not 24 bits or
// whose width or height does not fit the 16-bit fields.
bool WriteTiff(const Pixmap& picture, std::uint32_t dpi, bool compress,
               std::vector<std::uint8_t>& file);

}  // namespace tessaroxa::imaging

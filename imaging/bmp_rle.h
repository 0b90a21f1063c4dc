// The run-length rows of 4- and 8-bit BMP files, expanded without the platform so
// that their work is bounded by the picture they belong to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/picture_limit.h"

namespace tessaroxa::imaging {

// Expands `runs` (RLE8 when bits_per_pixel is 8, RLE4 when 4) into `rows`: `height`
// rows of `stride` bytes in the file's own order (the first row is the bottom one),
// already zeroed. Pixels that runs skip keep index 0; runs past a row's end are cut
// there and rows past the last are never written. The walk stops at the end of the
// bitmap or of the runs, so it takes time in proportion to the runs plus the rows.
// kDamaged for an absolute run cut short; a missing end of bitmap is accepted.
PictureResult ExpandBmpRle(std::span<const std::uint8_t> runs, int width, int height,
                           int bits_per_pixel, std::span<std::uint8_t> rows, std::size_t stride);

}  // namespace tessaroxa::imaging

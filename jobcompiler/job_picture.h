// The 1-bit job picture in the layout of a device-independent bitmap: rows of
// RowStride(width) bytes, the bottom row first, the leftmost pixel in the highest bit
// of a byte, bit value 0 black and 1 white. The bits past the width in each row are
// padding that nothing reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/dib_stride.h"

namespace tessaroxa::jobcompiler {

struct JobPicture {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Bits;
};

// Bytes per row: ((width + 31) div 32) * 4; 0 for a width below 1. Inline: the pixel
// loops of the compilers compute it for every row they touch.
inline std::size_t RowStride(std::int32_t width) {
  if (width < 1) return 0;
  return static_cast<std::size_t>(DibRowStride(static_cast<std::uint64_t>(width), 1));
}

// True when the picture has a size and its buffer holds every row.
bool HasPixels(const JobPicture& picture);

// The bytes of a row counted from the top; the picture must have pixels.
inline const std::uint8_t* TopRow(const JobPicture& picture, std::int32_t y) {
  return picture.Bits.data() +
         static_cast<std::size_t>(picture.Height - 1 - y) * RowStride(picture.Width);
}
inline std::uint8_t* TopRow(JobPicture& picture, std::int32_t y) {
  return picture.Bits.data() +
         static_cast<std::size_t>(picture.Height - 1 - y) * RowStride(picture.Width);
}

}  // namespace tessaroxa::jobcompiler

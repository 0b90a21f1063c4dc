// Where the parts of a BMP file lie, checked against the file before any of them is
// used. The pixels themselves are handed to GDI in the file's own format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/picture_limit.h"

namespace tessaroxa::imaging {

struct BmpLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows run top-down
  std::uint16_t bit_count = 0;
  std::uint32_t compression = 0;  // 0 RGB, 1 RLE8, 2 RLE4, 3 bit fields
  bool core_header = false;       // 12-byte header with 3-byte colour entries
  std::uint32_t masks[3] = {0, 0, 0};
  std::size_t colour_table_offset = 0;
  std::uint32_t colour_count = 0;
  std::size_t bits_offset = 0;
  std::size_t bits_size = 0;
};

// kDamaged when a header or the rows do not fit the file, kTooLarge beyond the
// picture limit.
PictureResult ParseBmp(std::span<const std::uint8_t> file, BmpLayout& layout);

}  // namespace tessaroxa::imaging

// The first image file directory of a little-endian TIFF stream, decoded into the
// fields the reader uses.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessaroxa::imaging {

struct TiffDirectory {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t bits_per_sample = 1;
  std::uint32_t samples_per_pixel = 1;
  std::uint32_t compression = 1;
  std::uint32_t photometric = 1;
  std::uint32_t fill_order = 1;
  std::uint32_t orientation = 1;
  std::uint32_t planar_configuration = 1;
  std::uint32_t rows_per_strip = 0;  // 0: all rows in one strip
  bool predictor = false;            // horizontal differencing (tag value 2)
  std::vector<std::uint32_t> strip_offsets;
  std::vector<std::uint32_t> strip_byte_counts;
  std::vector<std::uint16_t> colour_map;
  std::uint32_t next_directory = 0;

  std::uint32_t bits_per_pixel() const { return bits_per_sample * samples_per_pixel; }
};

// Reads the directory whose offset is at byte 4. The byte order mark is not
// checked: only little-endian files are read. False when an entry, an array or the
// directory itself lies outside the bytes.
bool ReadTiffDirectory(std::span<const std::uint8_t> file, TiffDirectory& directory);

}  // namespace tessaroxa::imaging

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/tiff_reader.h"

// A smaller pixel limit than the library's keeps each run fast; the checks are the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaroxa::imaging::Pixmap picture;
  tessaroxa::imaging::ReadTiff(std::span(data, size), picture, std::size_t{16} << 20);
  return 0;
}

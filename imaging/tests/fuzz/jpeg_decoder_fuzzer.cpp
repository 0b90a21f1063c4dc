#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/jpeg_decoder.h"

// Our wrapper over the JPEG library: its limits, its error and progress hooks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaroxa::imaging::Pixmap picture;
  tessaroxa::imaging::DecodeJpeg(std::span(data, size), picture, std::size_t{16} << 20);
  return 0;
}

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/gif_decoder.h"

// Our wrapper over the GIF library: the screen and image limits, the rows it draws.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaroxa::imaging::Pixmap picture;
  tessaroxa::imaging::DecodeGif(std::span(data, size), picture, std::size_t{16} << 20);
  return 0;
}

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/png_codec.h"

// Our wrapper over the PNG library: the picture limit, the chunks it skips, the rows it
// reads. The pixel cap keeps each input's picture small; the target's allocation limit
// then catches anything else the decoder would hold at a length the file declares.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaroxa::imaging::Pixmap picture;
  tessaroxa::imaging::DecodePng(std::span(data, size), picture, std::size_t{16} << 20);
  return 0;
}

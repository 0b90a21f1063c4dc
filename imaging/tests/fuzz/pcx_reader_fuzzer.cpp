/*
 * Feeds arbitrary bytes to ReadPcx with a 16 MiB limit. Only crashes count; the result is ignored.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/pcx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaroxa::imaging::Pixmap picture;
  tessaroxa::imaging::ReadPcx(std::span(data, size), picture, std::size_t{16} << 20);
  return 0;
}

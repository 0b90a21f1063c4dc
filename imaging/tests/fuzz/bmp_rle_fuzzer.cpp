#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/dib_stride.h"
#include "imaging/bmp_layout.h"
#include "imaging/bmp_rle.h"
#include "imaging/pixmap.h"

// A BMP file as the loader reads it: the layout, then for run-length files the runs
// expanded into rows sized as the loader sizes its section (kept small here).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaroxa::imaging;
  const std::span<const std::uint8_t> file(data, size);
  BmpLayout layout;
  if (!ParseBmp(file, layout) || (layout.compression != 1 && layout.compression != 2)) return 0;
  const std::size_t stride =
      tessaroxa::DibRowStride(static_cast<std::uint64_t>(layout.width), layout.bit_count);
  if (stride > (std::size_t{16} << 20) / static_cast<std::size_t>(layout.height)) return 0;
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(layout.height));
  ExpandBmpRle(file.subspan(layout.bits_offset, layout.bits_size), layout.width, layout.height,
               layout.bit_count, rows, stride);
  return 0;
}

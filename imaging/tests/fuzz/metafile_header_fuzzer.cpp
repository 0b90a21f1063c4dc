#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/picture_resolution.h"

// The first bytes of a metafile file are the header that SetMetaFileResolution
// rewrites; the first two bytes of the input choose the resolution.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::int32_t dpi = static_cast<std::int16_t>(data[0] | data[1] << 8);
  std::vector<std::uint8_t> header(data + 2, data + size);
  tessaroxa::imaging::CorrectMetafileResolution(header, dpi);
  return 0;
}

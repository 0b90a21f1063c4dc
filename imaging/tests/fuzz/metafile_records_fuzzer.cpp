#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/metafile_records.h"

// The walk that decides whether the platform is given a metafile's records: the
// input as an enhanced metafile and as the records after a placeable header.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  tessaroxa::imaging::CheckEnhancedMetafile(bytes);
  tessaroxa::imaging::CheckWindowsMetafile(bytes);
  return 0;
}

// Metafile headers from a job file's first bytes: read, then sized at two resolutions.
#include <cstddef>
#include <cstdint>

#include "engraveplugin/metafile_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaroxa::engraveplugin;
  for (const std::int32_t dpi : {1, 500, 72000}) {
    if (const auto wmf = ReadWmfHeader(data, size)) {
      if (const auto job = WmfJobSize(*wmf, 96, dpi)) {
        if (job->X <= 0 || job->Y <= 0) __builtin_trap();
      }
    }
    if (const auto emf = ReadEmfHeader(data, size)) {
      if (const auto job = EmfJobSize(*emf, dpi)) {
        if (job->X <= 0 || job->Y <= 0) __builtin_trap();
      }
    }
  }
  return 0;
}

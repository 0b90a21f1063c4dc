// Laser-path files from anywhere: parsing the header, taking the text and appending a
// job to what was parsed must neither crash nor read outside the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "jobcompiler/laser_path_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaroxa::jobcompiler;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto points = ParseLaserPathHeader(file);
  if (!points) return 0;
  if (points->ThirdPercent >= points->FifthPercent || points->FifthPercent >= size)
    __builtin_trap();
  const std::string_view text = LaserPathText(file, *points);
  const std::string joined = AppendToLaserPathFile(file, *points, text, points->End, points->Start);
  if (!ParseLaserPathHeader(joined)) __builtin_trap();
  return 0;
}

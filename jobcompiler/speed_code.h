// The speed code that opens every job. Besides the text it records in the job the
// gear, the slow mode and, for fast cutting, the speed it replaced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "jobcompiler/job_settings.h"

namespace tessaroxa::jobcompiler {

// The library settings the speed code depends on.
struct SpeedCodeDevice {
  std::int32_t MainboardModel = 1;    // 0-6
  std::int32_t SystemDPI = 1000;      // device resolution, dots per inch
  std::int32_t CornerSpeedRatio = 0;  // thousandths of a percent; 0 = automatic
};

inline constexpr std::int32_t kMainboardModelCount = 7;

// True when EncodeSpeed can compile the job: a finite speed above 0, a resolution above
// 0, a known board model and a corner speed ratio of 0 or more.
bool SpeedCodeInputsValid(const TJobSettings& job, const SpeedCodeDevice& device);

// The speed code; nothing (and the job untouched) when the inputs are not valid.
std::optional<std::string> EncodeSpeed(TJobSettings& job, const SpeedCodeDevice& device);

}  // namespace tessaroxa::jobcompiler

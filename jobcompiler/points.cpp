#include "jobcompiler/points.h"

#include <algorithm>
#include <limits>

#include "common/numeric.h"

namespace tessaroxa::jobcompiler {
namespace {

std::int32_t SaturateToInt32(std::int64_t value) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

}  // namespace

TPoint MmPointToSteps(TFPoint point, std::int32_t dpi) {
  return {SaturateToInt32(MmToSteps(point.X, dpi)), SaturateToInt32(MmToSteps(point.Y, dpi))};
}

}  // namespace tessaroxa::jobcompiler

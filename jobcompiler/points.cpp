/*
 * Converts a millimetre point to device steps, each coordinate saturated to 32 bits.
 */
#include "jobcompiler/points.h"

#include "common/numeric.h"

namespace tessaroxa::jobcompiler {

TPoint MmPointToSteps(TFPoint point, std::int32_t dpi) {
  return {SaturateToInt32(MmToSteps(point.X, dpi)), SaturateToInt32(MmToSteps(point.Y, dpi))};
}

}  // namespace tessaroxa::jobcompiler

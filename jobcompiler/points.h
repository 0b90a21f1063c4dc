// Points of the job compiler: device positions in whole steps and host positions in
// millimetres.
#pragma once

#include <cstdint>

namespace tessaroxa::jobcompiler {

// A device position or distance in steps.
struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A position in millimetres, as the host passes origins and sizes.
struct TFPoint {
  double X = 0.0;
  double Y = 0.0;
  friend bool operator==(const TFPoint&, const TFPoint&) = default;
};

// Both coordinates converted with MmToSteps; values beyond the 32-bit range saturate.
TPoint MmPointToSteps(TFPoint point, std::int32_t dpi);

}  // namespace tessaroxa::jobcompiler

/*
 * Turns a move on the page into a glyph angle in tenths of a degree, and pulls angles that lie
 * next to a multiple of 45 degrees onto it.
 */
#include "geometry/text_angle.h"

#include <cmath>
#include <numbers>

#include "common/numeric.h"

namespace tessaroxa::geometry {

namespace {
constexpr double kVerticalLimit = 1e-10;
constexpr std::int32_t kQuarterTurn = 900;
constexpr std::int32_t kSnapStep = 450;
constexpr std::int32_t kSnapReach = 2;
}  // namespace

std::int32_t MoveAngle(double dx, double dy, int rotation) {
  std::int64_t angle = 0;
  // A near-zero dx counts as vertical, so (1e-11, 5) gives 2700.
  if (std::fabs(dx) < kVerticalLimit) {
    angle = dy > 0 ? 2700 : 900;
  } else {
    // 0.0 - dy, not -dy: a level move to the left is 1800, never -1800.
    angle = Round(std::atan2(0.0 - dy, dx) * 1800.0 / std::numbers::pi);
  }
  return static_cast<std::int32_t>(angle + static_cast<std::int64_t>(kQuarterTurn) * rotation);
}

std::int32_t SnapGlyphAngle(std::int32_t angle) {
  // rest lies in [0, 450) for negative angles too: -899 gives a rest of 1 and snaps to -900.
  const std::int32_t rest = ((angle % kSnapStep) + kSnapStep) % kSnapStep;
  if (rest < kSnapReach) return angle - rest;
  if (rest > kSnapStep - kSnapReach) return angle + (kSnapStep - rest);
  return angle;
}

}  // namespace tessaroxa::geometry

#include "geometry/shape_bounds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace tessaroxa::geometry {
namespace {

TEST(ShapeBoundsTest, EachTermIsRoundedHalfToEvenOnItsOwn) {
  struct Case {
    std::array<double, 9> g;
    BoundsRect r;
  };
  const Case cases[] = {
      // Offsets of 12.5 and -2.5 pixels round to 12 and -2.
      {{254, 0, 0, 40, 30, 1.25, -0.25, 10, 5}, {162, 123, 262, 173}},
      // The seal origin is not added; half sizes of 2.5 and 3.5 pixels give 2 and 4.
      {{254, 99, -99, 40, 30, 0, 0, 0.5, 0.7}, {198, 146, 202, 154}},
      {{0, 0, 0, 40, 30, 1, 1, 10, 5}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ShapeBounds(ElementGeometry(c.g)), c.r);
}

// Stored geometry can hold any double: terms that round beyond the 64-bit range must
// saturate the rectangle, not overflow when they are added.
TEST(ShapeBoundsTest, HugeStoredValuesSaturate) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::array<double, 9> huge{1e300, 0, 0, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300};
  EXPECT_EQ(ShapeBounds(ElementGeometry(huge)), (BoundsRect{kMax, kMax, kMax, kMax}));
  const std::array<double, 9> below{1e300, 0, 0, -1e300, -1e300, -1e300, -1e300, -1e300, -1e300};
  EXPECT_EQ(ShapeBounds(ElementGeometry(below)), (BoundsRect{kMin, kMin, kMin, kMin}));
}

}  // namespace
}  // namespace tessaroxa::geometry

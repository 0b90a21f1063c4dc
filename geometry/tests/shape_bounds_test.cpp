#include "geometry/shape_bounds.h"

#include <gtest/gtest.h>

#include <array>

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

}  // namespace
}  // namespace tessaroxa::geometry

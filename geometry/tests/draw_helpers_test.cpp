/*
 * Table-driven unit tests for the numeric helpers: millimetre, twip and device lengths, rounding
 * and saturating point arithmetic, distances, segment direction, clamps, helpers that change
 * variables through pointers, the filled flag, and elliptic arc length. Most tests loop over a
 * case array and stream the inputs on failure, so a failing row names itself. Arc lengths are
 * checked against exact circle fractions and against EllipsePerimeter, defined here, for a 2:1
 * ellipse.
 */
#include "geometry/draw_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace tessaroxa::geometry {
namespace {

TEST(DrawHelpersTest, LengthsThatMustNotVanish) {
  struct Case {
    double mm;
    std::int32_t twips;
    std::int32_t pixels_at_300_dpi;
  };
  // Zero, negative and NaN lengths give 0, while any positive length keeps at least one unit. 25.4
  // mm is one inch, so 1440 twips, and 1440 * 300 / 1440 = 300 pixels.
  const Case cases[] = {
      {0.0, 0, 0},       {-1.0, 0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {0.001, 1, 1},  // 0.057 twips and 0.012 pixels: kept at 1
      {1.0, 57, 12},  // 56.69 twips, 11.81 pixels
      {25.4, 1440, 300},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MmToTwipsPositive(c.mm), c.twips) << c.mm;
    EXPECT_EQ(DeviceLength(c.mm, 300.0 / 1440), c.pixels_at_300_dpi) << c.mm;
  }
  // The unrounded form is exactly 1440 / 25.4, about 56.69, and is compared as a double.
  EXPECT_DOUBLE_EQ(MmToTwipsF(1.0), 1440 / 25.4);
}

TEST(DrawHelpersTest, PointArithmeticRoundsHalvesToEvenAndSaturates) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(MicronsToTwips({1000, -1000}), (TPoint{57, -57}));
  EXPECT_EQ(MicronsToTwips({25400, 0}), (TPoint{1440, 0}));
  // Halves round to even: 5 * 0.5 = 2.5 goes to 2, and -2.5 goes to -2. In the next case 1.5 goes
  // to 2 and 3.5 to 4.
  EXPECT_EQ(ScalePoint({5, -5}, 0.5), (TPoint{2, -2}));
  EXPECT_EQ(ScalePoint({3, 7}, 0.5), (TPoint{2, 4}));
  // Results beyond the int32 range stick at the limit instead of wrapping around.
  EXPECT_EQ(ScalePoint({kMax, kMin}, 2.0), (TPoint{kMax, kMin}));
  EXPECT_EQ(AddPoint({kMax, kMin}, {1, -1}), (TPoint{kMax, kMin}));
  EXPECT_EQ(AddOffset({1, 2}, -3, 4), (TPoint{-2, 6}));
  // 1 + 0.5 = 1.5 rounds up to 2, and 1 + 1.5 = 2.5 rounds down to 2; both go to the even
  // neighbour.
  EXPECT_EQ(AddOffsetF({1, 1}, 0.5, 1.5), (TPoint{2, 2}));
}

TEST(DrawHelpersTest, DistancesOfEveryForm) {
  // All three overloads are checked on a 3-4-5 or 6-8-10 right triangle, so the expected distances
  // are exact.
  EXPECT_DOUBLE_EQ(Distance(TPoint{1, 1}, TPoint{4, 5}), 5.0);
  EXPECT_DOUBLE_EQ(Distance(TPointF{1.5, 1}, TPointF{-1.5, -3}), 5.0);
  EXPECT_DOUBLE_EQ(Distance(0, 0, -6, 8), 10.0);
}

TEST(DrawHelpersTest, SegmentDirectionIsNeverNegativeForVerticals) {
  struct Case {
    double dx, dy, angle;
  };
  // Straight down gives 3π/2 rather than -π/2, and the zero vector counts as straight up. The
  // down-right diagonal still gives -π/4, so only vertical segments are kept non-negative.
  const Case cases[] = {
      {0, 0, std::numbers::pi / 2},      {0, 3, std::numbers::pi / 2},
      {0, -3, 3 * std::numbers::pi / 2}, {1, 0, 0},
      {-1, 0, std::numbers::pi},         {1, 1, std::numbers::pi / 4},
      {1, -1, -std::numbers::pi / 4},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(SegmentDirection(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
}

TEST(DrawHelpersTest, ClampsAndDivisors) {
  struct Case {
    double v, unit, divisor;
  };
  // ClampUnit keeps values within [-1, 1]. PositiveDivisor passes values of at least 1e-10 through
  // unchanged and turns anything smaller, zero or negative, into 1e-10.
  const Case cases[] = {
      {1.0000001, 1.0, 1.0000001}, {-1.5, -1.0, 1e-10},   {0.25, 0.25, 0.25},
      {0.0, 0.0, 1e-10},           {1e-10, 1e-10, 1e-10}, {2e-10, 2e-10, 2e-10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClampUnit(c.v), c.unit) << c.v;
    EXPECT_EQ(PositiveDivisor(c.v), c.divisor) << c.v;
  }
}

TEST(DrawHelpersTest, PairsSwapAndAddByReference) {
  double x = 1, y = 2, u = 3, v = 4;
  // The helpers take pointers, so they change the caller's variables themselves; AppendItem
  // returns the list's size after the push.
  SwapEachPair({{&x, &y}, {&u, &v}});
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(u, 4);
  EXPECT_EQ(v, 3);
  AddToEach({{&x, 0.5}, {&v, -3}});
  EXPECT_EQ(x, 2.5);
  EXPECT_EQ(v, 0);
  std::vector<TPoint> list;
  EXPECT_EQ(AppendItem(list, TPoint{1, 2}), 1u);
  EXPECT_EQ(AppendItem(list, TPoint{3, 4}), 2u);
}

TEST(DrawHelpersTest, NotFilledReadsTheFilledFlagOnly) {
  EXPECT_TRUE(NotFilled(0));
  // ~sfFilled sets every bit except the filled one and still reads as not filled, which shows no
  // other bit is consulted.
  EXPECT_TRUE(NotFilled(~sfFilled));
  EXPECT_FALSE(NotFilled(sfFilled));
}

// Perimeter of an ellipse of semi-axes a and b (Ramanujan's second formula, far closer
// than the tolerance used here for these proportions).
double EllipsePerimeter(double a, double b) {
  // For a circle h is 0 and the formula reduces to 2πa; h grows as the axes differ, which here is
  // 1/9 for the 1000 × 500 ellipse.
  const double h = (a - b) * (a - b) / ((a + b) * (a + b));
  return std::numbers::pi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
}

TEST(DrawHelpersTest, EllipticArcLengthInMillimetres) {
  // 1440 twips is one inch, so a circle 1440 twips across has a perimeter of π × 25.4 mm.
  const double inch_circle = std::numbers::pi * 25.4;  // a circle of 1440 twips across
  const double wide = EllipsePerimeter(1000, 500) * 25.4 / 1440;
  struct Case {
    double width, height, start, end, mm;
  };
  // Equal start and end angles mean the whole ellipse. A negative width is taken by its magnitude.
  // Angles reduce modulo 2π, so 5π to 5.5π is π to 1.5π, one axis-to-axis quarter.
  const Case cases[] = {
      {1440, 1440, 0, 0, inch_circle},  // equal angles: the whole ellipse
      {1440, 1440, 1, 1, inch_circle},
      {1440, 1440, 0, std::numbers::pi, inch_circle / 2},
      {1440, 1440, 3 * std::numbers::pi / 2, std::numbers::pi / 2,
       inch_circle / 2},                                        // through angle 0
      {-1440, 1440, 0, std::numbers::pi / 2, inch_circle / 4},  // a box given right to left
      {2000, 1000, 0, 2 * std::numbers::pi, wide},
      {2000, 1000, std::numbers::pi / 2, std::numbers::pi, wide / 4},
      {2000, 1000, 5 * std::numbers::pi, 5.5 * std::numbers::pi, wide / 4},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(EllipticArcLengthMm(c.width, c.height, c.start, c.end), c.mm, c.mm * 1e-5)
        << c.width << "x" << c.height << " " << c.start << ".." << c.end;
}

TEST(DrawHelpersTest, EllipticArcRunsCounterclockwise) {
  // Around the right side of a wide ellipse the short way and the long way add up to it.
  const double right = EllipticArcLengthMm(2000, 1000, -std::numbers::pi / 4, std::numbers::pi / 4);
  const double rest = EllipticArcLengthMm(2000, 1000, std::numbers::pi / 4, -std::numbers::pi / 4);
  EXPECT_LT(right, rest / 3);
  EXPECT_NEAR(right + rest, EllipticArcLengthMm(2000, 1000, 0, 0), 1e-9);
}

TEST(DrawHelpersTest, DegenerateArcsKeepAPositiveLength) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Zero size, NaN or infinite input never yields zero or NaN; the length falls back to exactly
  // 1e-10.
  EXPECT_EQ(EllipticArcLengthMm(0, 0, 0, std::numbers::pi), 1e-10);
  EXPECT_EQ(EllipticArcLengthMm(1440, 1440, nan, std::numbers::pi), 1e-10);
  EXPECT_EQ(EllipticArcLengthMm(inf, 1440, 0, std::numbers::pi), 1e-10);
  EXPECT_EQ(EllipticArcLengthMm(1440, 1440, 0, inf), 1e-10);
}

}  // namespace
}  // namespace tessaroxa::geometry

/*
 * Checks the numeric helpers with tables and single values. Rounding to 64-bit integers sends
 * halves to even and truncation cuts toward zero, values out of range pin to the ends, and
 * millimetres turn into twips, points and steps, and twips into pixels.
 */
#include "common/numeric.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessaroxa {
namespace {

// One input and the two results expected of it.
struct RoundingCase {
  double x;
  std::int64_t round;
  std::int64_t trunc;
};

TEST(NumericTest, RoundSendsHalvesToEvenAndTruncCutsTowardZero) {
  const RoundingCase cases[] = {
      {0.5, 0, 0},   {1.5, 2, 1},   {2.5, 2, 2},    {3.5, 4, 3},   {-0.5, 0, 0},
      {-1.5, -2, -1}, {-2.5, -2, -2}, {2.4999, 2, 2}, {2.5001, 3, 2}, {-1.7, -2, -1},
      {0.0, 0, 0},   {1e12 + 0.5, 1000000000000, 1000000000000},
  };
  // 1e12 + 0.5 is exact in a double, so it tests a half far from zero: the even neighbour 1e12
  // wins.
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.x), c.round) << "round(" << c.x << ")";
    EXPECT_EQ(Trunc(c.x), c.trunc) << "trunc(" << c.x << ")";
  }
}

// Values past the int64 range pin to its ends instead of wrapping.
TEST(NumericTest, OutOfRangeValuesSaturateAndNanIsZero) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(Round(1e300), kMax);
  EXPECT_EQ(Round(-1e300), kMin);
  EXPECT_EQ(Trunc(std::numeric_limits<double>::infinity()), kMax);
  EXPECT_EQ(Round(std::numeric_limits<double>::quiet_NaN()), 0);
}

// An inch is 25.4 mm, 1440 twips and 72 points, so 1 mm is 1440 / 25.4 = 56.69 twips and rounds to
// 57; steps take a resolution per inch, 1000 / 25.4 = 39.37 per mm.
TEST(NumericTest, MillimetresToTwipsPointsAndSteps) {
  EXPECT_EQ(MmToTwips(25.4), 1440);
  EXPECT_EQ(MmToTwips(1.0), 57);  // 56.69
  EXPECT_EQ(MmToTwips(-1.0), -57);
  EXPECT_EQ(MmToTwips(210.0), 11906);  // A4 width: 11905.51
  EXPECT_EQ(MmToPoints(25.4), 72);
  EXPECT_EQ(MmToPoints(210.0), 595);  // 595.28
  EXPECT_EQ(MmToSteps(1.0, 1000), 39);  // 39.37 at the default resolution
  EXPECT_EQ(MmToSteps(25.4, 1000), 1000);
  EXPECT_EQ(MmToSteps(300.0, 1000), 11811);  // 11811.02
}

// The pixel count is twips times dpi over 1440: 720 twips at 1 dpi is 0.5 and goes to 0, and 3600
// is 2.5 and goes to 2.
TEST(NumericTest, TwipsToPixelsRoundsHalvesToEven) {
  EXPECT_EQ(TwipsToPixels(720, 1), 0);    // 0.5
  EXPECT_EQ(TwipsToPixels(2160, 1), 2);   // 1.5
  EXPECT_EQ(TwipsToPixels(3600, 1), 2);   // 2.5
  EXPECT_EQ(TwipsToPixels(1440, 96), 96);
  EXPECT_EQ(TwipsToPixels(15, 96), 1);    // one pixel at 96 dpi is 15 twips
  EXPECT_EQ(TwipsToPixels(-2160, 1), -2);
}

}  // namespace
}  // namespace tessaroxa

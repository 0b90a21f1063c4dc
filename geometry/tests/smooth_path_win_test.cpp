#include "geometry/smooth_path_win.h"

#include <gtest/gtest.h>

#include "geometry/tests/section_win.h"

namespace tessaroxa::geometry {
namespace {

TEST(SmoothPathTest, DrawsTheCurveThroughItsPoints) {
  SectionCanvas canvas(32, 120, 80);
  ASSERT_TRUE(canvas.ok());
  const TPoints points = {{10, 60}, {60, 10}, {110, 60}};
  ASSERT_TRUE(DrawSmoothPath(canvas.dc(), points, 3, false, 16));
  // GDI leaves out the last pixel of a figure; the curve reaches the one before it.
  EXPECT_EQ(canvas.At(10, 60), 0u);
  EXPECT_EQ(canvas.At(60, 10), 0u);
  EXPECT_EQ(canvas.At(109, 59), 0u);
  EXPECT_GT(canvas.CountNot(0xFFFFFF), 100);
  // An arch: nothing drawn below the end points or above the top one.
  for (int x = 0; x < 120; ++x) {
    EXPECT_EQ(canvas.At(x, 75), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(x, 2), 0xFFFFFFu);
  }
}

TEST(SmoothPathTest, ClosedCurveAndATinyPathStillDraw) {
  SectionCanvas canvas(32, 60, 60);
  ASSERT_TRUE(canvas.ok());
  ASSERT_TRUE(DrawSmoothPath(canvas.dc(), TPoints{{10, 10}, {50, 10}, {30, 50}}, 3, true, 16));
  EXPECT_EQ(canvas.At(30, 50), 0u);
  EXPECT_EQ(canvas.At(30, 25), 0xFFFFFFu);  // a loop, not a filled shape
  canvas.Fill(0xFFFFFF);
  ASSERT_TRUE(DrawSmoothPath(canvas.dc(), TPoints{{20, 20}, {23, 20}}, 2, false, 16));
  EXPECT_EQ(canvas.At(21, 20), 0u);
}

TEST(SmoothPathTest, TooFewPointsOrACountBeyondTheListDrawNothing) {
  SectionCanvas canvas(32, 20, 20);
  ASSERT_TRUE(canvas.ok());
  const TPoints points = {{1, 1}, {15, 15}};
  EXPECT_FALSE(DrawSmoothPath(canvas.dc(), points, 1, false, 16));
  EXPECT_FALSE(DrawSmoothPath(canvas.dc(), points, 3, false, 16));
  EXPECT_FALSE(DrawSmoothPath(canvas.dc(), {}, 0, true, 16));
  EXPECT_EQ(canvas.CountNot(0xFFFFFF), 0);
}

}  // namespace
}  // namespace tessaroxa::geometry

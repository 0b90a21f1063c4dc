/*
 * Tests TBSpline: the banded solve against a dense elimination, interpolation of the input points,
 * corners made by repeated points or by a corner flag, closed loops, the segment count taken from
 * precision and path length, and the padding of samples to 3k+1 points. Samples computes the
 * control points itself when needed, so calling Calculate first is optional.
 */
#include "geometry/bspline.h"

#include "geometry/tests/dense_solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessaroxa::geometry {
namespace {

const TPoints kWavy = {{0, 0}, {37, 91}, {120, -40}, {200, 10}, {260, 260}, {300, 301}, {301, 300}};

// With interpolate off, Calculate leaves Control as the input for DenseSolve. The banded result
// must then match the dense one exactly at indices 1 to n.
TEST(BSplineTest, BandedSolveGivesTheDenseEliminationResultExactly) {
  TPoints cornered = kWavy;
  // Two extra copies of point 3 give three equal points in a row, which is the corner case.
  cornered.insert(cornered.begin() + 3, 2, cornered[3]);
  for (const TPoints& points : {kWavy, cornered}) {
    for (bool closed : {false, true}) {
      TBSpline raw(points);
      raw.SetClosed(closed);
      raw.interpolate = false;
      raw.Calculate();
      TBSpline solved(points);
      solved.SetClosed(closed);
      solved.Calculate();
      const int n = solved.ControlCount();
      ASSERT_EQ(n, raw.ControlCount());
      const TPointsF expected = DenseSolve(raw.Control(), n);
      for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(solved.Control()[i].x, expected[i].x) << i;
        EXPECT_EQ(solved.Control()[i].y, expected[i].y) << i;
      }
    }
  }
}

TEST(BSplineTest, OpenCurvePassesThroughEveryPointAndExtrapolatesItsEnds) {
  TBSpline spline(kWavy);
  spline.Calculate();
  ASSERT_EQ(spline.ControlCount(), 7);
  const int last = static_cast<int>(kWavy.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    // For seven points, the parameter i/6 must land on point i.
    const TPointF p = spline.CurvePoint(static_cast<double>(i) / last);
    EXPECT_NEAR(p.x, kWavy[i].x, 1e-9) << i;
    EXPECT_NEAR(p.y, kWavy[i].y, 1e-9) << i;
  }
  const TPointsF& c = spline.Control();
  // Control reaches index 8 for seven points, and its end entries are reflections, for example c0
  // = 2*c1 - c2.
  EXPECT_DOUBLE_EQ(c[0].x, 2 * c[1].x - c[2].x);
  EXPECT_DOUBLE_EQ(c[8].y, 2 * c[7].y - c[6].y);
}

// With only two points there is no system to solve, so the control count equals the point count.
TEST(BSplineTest, TwoPointsRunStraightWithoutASolve) {
  TBSpline spline(TPoints{{10, 20}, {110, 20}});
  const TPoints samples = spline.Samples(16);
  EXPECT_EQ(spline.ControlCount(), 2);
  // Length 100 at precision 16 gives 100 * 4 / 16 = 25 segments.
  EXPECT_EQ(spline.Segments(), 25);
  ASSERT_EQ(samples.size() % 3, 1u);
  EXPECT_EQ(samples.front(), (TPoint{10, 20}));
  EXPECT_EQ(samples.back(), (TPoint{110, 20}));
  for (std::size_t i = 1; i < samples.size(); ++i) {
    EXPECT_EQ(samples[i].y, 20);
    EXPECT_GE(samples[i].x, samples[i - 1].x);
  }
}

TEST(BSplineTest, ThreeEqualPointsMakeASharpCornerThroughThatPoint) {
  const TPoints points = {{0, 0}, {50, 50}, {100, 0}, {100, 0}, {100, 0}, {150, 50}, {200, 0}};
  TBSpline spline(points);
  const TPoints samples = spline.Samples(4);
  // Points 2 to 4 all equal (100, 0), so control entries 3 to 5 equal it exactly and one sample
  // hits it.
  for (int i = 3; i <= 5; ++i) {
    EXPECT_EQ(spline.Control()[i].x, 100.0);
    EXPECT_EQ(spline.Control()[i].y, 0.0);
  }
  EXPECT_NE(std::find(samples.begin(), samples.end(), TPoint{100, 0}), samples.end());
}

TEST(BSplineTest, CornerFlagEntersAPointThreeTimes) {
  TBSpline spline(kWavy);
  spline.SetCorner(2, true);
  spline.Calculate();
  // A corner flag on point 2, (120, -40), adds two control entries, so the count goes from 7 to 9.
  EXPECT_EQ(spline.ControlCount(), 9);
  for (int i = 3; i <= 5; ++i) {
    EXPECT_EQ(spline.Control()[i].x, 120.0);
    EXPECT_EQ(spline.Control()[i].y, -40.0);
  }
}

TEST(BSplineTest, ClosedTriangleLoopsFromItsThirdPointBackToIt) {
  const TPoints triangle = {{0, 0}, {400, 0}, {200, 300}};
  TBSpline spline(triangle);
  spline.SetClosed(true);
  const TPoints samples = spline.Samples(16);
  // The closed curve starts and ends at the third point, and the sample count still has the form
  // 3k+1.
  EXPECT_EQ(spline.ControlCount(), 8);  // three points and the first five again
  ASSERT_GE(samples.size(), 7u);
  EXPECT_EQ(samples.front(), triangle[2]);
  EXPECT_EQ(samples.back(), triangle[2]);
  EXPECT_EQ(samples.size() % 3, 1u);
  // The loop comes near the other two corners on its way round.
  auto nearest = [&](TPoint target) {
    double best = std::numeric_limits<double>::max();
    for (const TPoint& s : samples)
      best = std::min(best, std::hypot(s.x - target.x, s.y - target.y));
    return best;
  };
  EXPECT_LT(nearest(triangle[0]), 3.0);
  EXPECT_LT(nearest(triangle[1]), 3.0);
}

// The sample count starts as segments + 1. A remainder of 2 after dividing by 3 drops one sample,
// a remainder of 0 repeats the last one, and the end point is kept either way.
TEST(BSplineTest, SampleListIsBroughtToThreeKPlusOnePoints) {
  struct Case {
    int length;           // of a straight two-point line, one sample per pixel
    std::size_t samples;  // before: length + 1
    TPoints tail;
  };
  const Case cases[] = {
      {4, 4, {{2, 0}, {4, 0}}},          // 5 samples: the fifth replaces the fourth
      {5, 7, {{4, 0}, {5, 0}, {5, 0}}},  // 6 samples: the last one doubled
      {6, 7, {{5, 0}, {6, 0}}},          // 7 samples stay
  };
  for (const auto& c : cases) {
    TBSpline spline(TPoints{{0, 0}, {c.length, 0}});
    const TPoints samples = spline.Samples(4);
    EXPECT_EQ(spline.Segments(), c.length);
    ASSERT_EQ(samples.size(), c.samples) << c.length;
    EXPECT_TRUE(std::equal(c.tail.begin(), c.tail.end(), samples.end() - c.tail.size()))
        << c.length;
  }
}

// The open path is 100 + 300 = 400 long and the closed square's perimeter is 4 * 100 = 400, so
// both give 400 * 4 / 16 = 100 segments.
TEST(BSplineTest, PrecisionSixteenOverLengthFourHundredGivesAHundredSegments) {
  TBSpline spline(TPoints{{0, 0}, {100, 0}, {100, 300}});
  spline.Samples(16);
  EXPECT_EQ(spline.Segments(), 100);
  TBSpline closed(TPoints{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  closed.SetClosed(true);
  closed.Samples(16);
  EXPECT_EQ(closed.Segments(), 100);
}

// Even a three-point path spanning two pixels collapses to one straight cubic: the start twice,
// then the end twice.
TEST(BSplineTest, VeryShortPathKeepsAStraightSegmentBetweenItsEnds) {
  for (const TPoints& points :
       {TPoints{{5, 5}, {6, 5}}, TPoints{{5, 5}, {5, 5}}, TPoints{{0, 0}, {1, 1}, {2, 0}}}) {
    TBSpline spline(points);
    const TPoints samples = spline.Samples(16);
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples[0], points.front());
    EXPECT_EQ(samples[1], points.front());
    EXPECT_EQ(samples[2], points.back());
    EXPECT_EQ(samples[3], points.back());
  }
}

// Fewer than two points yield no samples. With extreme coordinates and precision 1, 0 or negative,
// Segments must still stay between 1 and kMaxSegments.
TEST(BSplineTest, NothingToDrawAndNoRunawayOnUnusableInput) {
  EXPECT_TRUE(TBSpline(TPoints{}).Samples(16).empty());
  EXPECT_TRUE(TBSpline(TPoints{{1, 1}}).Samples(16).empty());
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  for (int precision : {1, 0, -16}) {
    TBSpline spline(TPoints{{kMin, kMin}, {kMax, kMax}, {kMin, kMax}});
    const TPoints samples = spline.Samples(precision);
    EXPECT_LE(spline.Segments(), TBSpline::kMaxSegments);
    EXPECT_GE(spline.Segments(), 1);
    EXPECT_EQ(samples.size() % 3, 1u);
  }
}

TEST(BSplineTest, ChangingClosedDropsTheControlPoints) {
  TBSpline spline(kWavy);
  spline.Calculate();
  ASSERT_TRUE(spline.Computed());
  // Setting the flag to its current value, false by default, keeps the control points. Only an
  // actual change clears them.
  spline.SetClosed(false);
  EXPECT_TRUE(spline.Computed());
  spline.SetClosed(true);
  EXPECT_FALSE(spline.Computed());
  EXPECT_EQ(spline.ControlCount(), 0);
  EXPECT_TRUE(spline.Control().empty());
}

}  // namespace
}  // namespace tessaroxa::geometry

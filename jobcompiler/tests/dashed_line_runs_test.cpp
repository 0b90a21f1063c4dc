#include "jobcompiler/dashed_line_runs.h"

#include <gtest/gtest.h>

namespace tessaroxa::jobcompiler {
namespace {

using Pattern = std::vector<std::uint32_t>;

TEST(DashedLineRunsTest, PatternsAreThePlatformsScaledByThePenWidth) {
  EXPECT_EQ(DashPattern(1, 4), (Pattern{12, 4}));
  EXPECT_EQ(DashPattern(2, 3), (Pattern{3, 3}));
  EXPECT_EQ(DashPattern(3, 2), (Pattern{6, 2, 2, 2}));
  EXPECT_EQ(DashPattern(4, 1), (Pattern{3, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(DashPattern(0, 4).empty());
  EXPECT_TRUE(DashPattern(5, 4).empty());
  EXPECT_TRUE(DashPattern(1, 0).empty());
}

// Straight segments carry the pattern exactly; slanted ones lose what is left of their
// length below a whole pixel; an entry that ends with the segment gives way to the next.
TEST(DashedLineRunsTest, ThePhaseAfterASegment) {
  const Pattern dash{12, 4};
  const struct {
    const char* name;
    DashPhase from;
    std::int64_t dx, dy;
    DashPhase after;
  } cases[] = {
      {"inside the first dash", {0, 12}, 5, 0, {0, 7}},
      {"to the end of the dash", {0, 12}, 0, -12, {1, 4}},
      {"into the gap", {0, 12}, 14, 0, {1, 2}},
      {"a whole period and more", {0, 12}, -35, 0, {0, 9}},
      {"slanted, cut to whole pixels", {0, 12}, 3, 4, {0, 7}},
      {"slanted past a dash", {0, 12}, 10, 10, {1, 2}},  // 14.14...: 12 + 2
      {"no length", {1, 3}, 0, 0, {1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AfterSegment(dash, c.from, c.dx, c.dy), c.after);
  }
}

TEST(DashedLineRunsTest, ARunStartingInAGapBeginsWithADashOfNoLength) {
  const Pattern dash_dot{6, 2, 2, 2};
  EXPECT_EQ(PatternFrom(dash_dot, {0, 6}), dash_dot);
  EXPECT_EQ(PatternFrom(dash_dot, {1, 2}), (Pattern{0, 2, 2, 2, 6, 0}));
  EXPECT_EQ(PatternFrom(dash_dot, {3, 1}), (Pattern{0, 1, 6, 2, 2, 1}));
}

// Runs share their end points, end only where the phase lies in a gap, and hold more
// than the span unless the polyline ends.
TEST(DashedLineRunsTest, RunsEndOnlyInGapsOnceTheSpanIsPassed) {
  std::vector<TPoint> points;
  for (int i = 0; i < 60; ++i) points.push_back({(i * 37) % 101, (i * 53) % 97});
  const Pattern pattern = DashPattern(1, 4);
  const std::vector<DashedRun> runs = DashedLineRuns(points, pattern, 4, 256, 64);
  ASSERT_GT(runs.size(), 3u);
  DashPhase phase{0, pattern.front()};
  std::size_t next = 0;
  for (const DashedRun& run : runs) {
    EXPECT_EQ(run.Begin, next);
    EXPECT_GE(run.Count, 2u);
    EXPECT_EQ(run.Start, phase);
    for (std::size_t i = run.Begin; i + 1 < run.Begin + run.Count; ++i) {
      phase = AfterSegment(pattern, phase, points[i + 1].X - points[i].X,
                           points[i + 1].Y - points[i].Y);
    }
    next = run.Begin + run.Count - 1;
    if (next + 1 < points.size()) {
      EXPECT_EQ(phase.Index % 2, 1u) << "a run ended in a dash";
    }
  }
  EXPECT_EQ(next + 1, points.size());
  EXPECT_TRUE(DashedLineRuns({{0, 0}}, pattern, 4, 256, 64).empty());
  EXPECT_TRUE(DashedLineRuns(points, {}, 4, 256, 64).empty());
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

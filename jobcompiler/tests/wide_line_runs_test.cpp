#include "jobcompiler/wide_line_runs.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaroxa::jobcompiler {
namespace {

std::vector<std::pair<std::size_t, std::size_t>> RunsOf(const std::vector<TPoint>& points,
                                                        std::int32_t pen, std::size_t run_points) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  // Runs may span 256 pixels.
  for (const PointRun r : WideLineRuns(points, pen, 100, 100, run_points, 256)) {
    runs.emplace_back(r.Begin, r.Count);
  }
  return runs;
}

// A line across the area in steps of 10: points 0-10 at x = 0, 10, ... 100.
std::vector<TPoint> Across(std::int32_t y) {
  std::vector<TPoint> points;
  for (std::int32_t x = 0; x <= 100; x += 10) points.push_back({x, y});
  return points;
}

// 31 points zigzagging 3 across and 10 down: every segment spans 10 pixels and the pen.
std::vector<TPoint> ZigZag() {
  std::vector<TPoint> points;
  for (std::int32_t i = 0; i <= 30; ++i) points.push_back({3 * i, 10 * (i % 2)});
  return points;
}

TEST(WideLineRunsTest, RunsOverlapByOneSegmentAndLeaveOutOnlyFarSegments) {
  const std::vector<TPoint> out_and_back = {{50, 50},  {50, 90},  {50, 400}, {50, 900},
                                            {60, 900}, {60, 400}, {60, 50}};
  const struct {
    const char* name;
    std::vector<TPoint> points;
    std::int32_t pen;
    std::size_t run_points;
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // first point, points
  } cases[] = {
      {"no segment", {{5, 5}}, 2, 256, {}},
      {"one segment", {{5, 5}, {6, 6}}, 2, 256, {{0, 2}}},
      {"shorter than a run", Across(50), 2, 256, {{0, 11}}},
      {"runs of 4 points, 3 segments", Across(50), 2, 4, {{0, 4}, {2, 4}, {4, 4}, {6, 4}, {8, 3}}},
      {"runs of 3 points still advance",
       Across(50),
       2,
       3,
       {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}}},
      {"wholly outside", Across(200), 2, 256, {}},
      {"a wide pen reaches in from outside", Across(105), 3, 256, {{0, 11}}},
      {"beyond a wide pen's reach", Across(109), 3, 256, {}},
      // Segments 0, 1 and 5 are near; 2 and 4 are kept for the joins at 2 and 5; 3 is far.
      // Segments 1 and 2 span more than a run may: each run holds two segments.
      {"out and back", out_and_back, 2, 256, {{0, 3}, {1, 3}, {4, 3}}},
      {"long strokes two segments a call",
       {{0, 0}, {300, 0}, {0, 10}, {300, 20}, {0, 30}},
       2,
       256,
       {{0, 3}, {1, 3}, {2, 3}}},
      // Steps of 12 pixels with the pen: 21 of them fill a run; of 30 pixels, 8.
      {"short steps up to the span", ZigZag(), 2, 256, {{0, 22}, {20, 11}}},
      {"a wide pen spans more", ZigZag(), 20, 256, {{0, 9}, {7, 9}, {14, 9}, {21, 9}, {28, 3}}},
      // A pen of one pixel draws no joins: runs follow each other and long strokes go alone.
      {"one pixel: long strokes alone",
       {{0, 0}, {300, 0}, {0, 10}, {300, 20}, {0, 30}},
       1,
       256,
       {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
      {"one pixel: short steps up to the span", ZigZag(), 1, 256, {{0, 24}, {23, 8}}},
      {"one pixel: runs of 4 points", Across(50), 1, 4, {{0, 4}, {3, 4}, {6, 4}, {9, 2}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunsOf(c.points, c.pen, c.run_points), c.runs) << c.name;
  }
}

// The thin pen's strokes cost their pixels whatever they cross: its runs end at their
// points alone, however far the strokes reach, and share their ends.
TEST(WideLineRunsTest, ThinPenRunsAreBoundedByTheirPointsAlone) {
  const std::vector<TPoint> strokes = {{0, 0}, {300, 0}, {0, 10}, {300, 20}, {0, 30}, {300, 40}};
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (const PointRun r : WideLineRuns(strokes, 1, 100, 100, 4, kThinLineRunSpan)) {
    runs.emplace_back(r.Begin, r.Count);
  }
  EXPECT_EQ(runs, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 4}, {3, 3}}));
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

#include "jobcompiler/cutting_compiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "jobcompiler/cutting_order.h"
#include "jobcompiler/outline_trace.h"
#include "jobcompiler/polyline_paths.h"
#include "jobcompiler/tests/picture_fixture.h"
#include "jobcompiler/tests/recording_sink.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::PictureFromText;
using test_support::PictureToText;
using test_support::RecordingSink;
using Rows = std::vector<std::string_view>;

// Board model 1 at the default 25.4 mm/s.
constexpr char kBoardHeader[] = "ICV2450321";
// The start move of a job whose first point is (0, 0), no offset.
constexpr char kStart[] = "RS0BE";

class CuttingCompilerTest : public testing::Test {
 protected:
  CuttingCompilerTest() {
    job_.Style = kStyleCutDrawnLines;
    job_.Steps = 1;
    job_.CuttingOrder = kOrderListed;
  }

  CuttingCompileResult Trace(const Rows& rows) {
    return TraceOutlines(PictureFromText(rows), job_, device_, progress_, sink_, text_);
  }
  CuttingCompileResult Write(T2DPoints paths) {
    return WritePaths(std::move(paths), job_, device_, progress_, sink_, text_);
  }
  // The header of the job as the speed code writes it for the current settings.
  std::string Header() const {
    TJobSettings copy = job_;
    return "ICV" + EncodeSpeed(copy, device_).value();
  }

  TJobSettings job_;
  SpeedCodeDevice device_;
  RecordingSink sink_;
  std::atomic<bool> cancel_{false};
  CompileProgress progress_{sink_, cancel_};
  std::string text_;
};

TEST_F(CuttingCompilerTest, TracedTexts) {
  const struct {
    const char* name;
    Rows rows;
    std::string body;
  } cases[] = {
      // A run along path x is a device y run: the first one continues the start move's
      // "B" token, so its distance follows "D" bare.
      {"row", {"#####"}, "DdU"},
      {"column", {"#", "#", "#", "#", "#"}, "DRdU"},
      // Diagonal steps merge into one "M" token.
      {"diagonal", {"#....", ".#...", "..#..", "...#.", "....#"}, "DMdU"},
      // Ends at most 3 apart close a path: it is cut there and back.
      {"short row", {"###"}, "DbTbU"},
      // An isolated pixel is a path of one point and is passed over; pixels two apart
      // are joined by the ring search, three apart they are not.
      {"single pixels", {"#..#", "....", "....", "#..#"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text_.clear();
    ASSERT_EQ(Trace(c.rows), CuttingCompileResult::kCompiled);
    const std::string start = c.body.empty() ? "" : kStart;
    EXPECT_EQ(text_, kBoardHeader + start + c.body + "FNSE");
  }
}

TEST_F(CuttingCompilerTest, WrittenTexts) {
  const struct {
    const char* name;
    T2DPoints paths;
    std::string body;
  } cases[] = {
      // A pending run along x left over from a diagonal is written before it.
      {"run then diagonal", {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}}}, "DRcMaU"},
      {"reversal", {{{0, 0}, {0, 10}, {0, 5}}}, "DRjLeU"},
      // Consecutive points in one direction make one token; the distance is rewritten
      // through the bar letters, the three digits and the "z" of 255.
      {"long diagonal",
       {[] {
         TPoints path;
         for (int i = 0; i <= 300; ++i) path.push_back({i, i});
         return path;
       }()},
       "DMz|tU"},
      // The move to the next path goes on along the last token with the laser off.
      {"two paths", {{{0, 0}, {0, 10}}, {{0, 12}, {0, 20}}}, "DRjUbDhU"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text_.clear();
    ASSERT_EQ(Write(c.paths), CuttingCompileResult::kCompiled);
    EXPECT_EQ(text_, kBoardHeader + std::string(kStart) + c.body + "FNSE");
  }
}

TEST_F(CuttingCompilerTest, TravelMoveBetweenDistantPaths) {
  job_.SmartSkipBlank = true;  // at 25.4 mm/s the travel limit is 609 steps
  ASSERT_EQ(Write({{{0, 0}, {0, 10}}, {{0, 1000}, {0, 1010}}}), CuttingCompileResult::kCompiled);
  // After an x token the y axis is turned first ("T"); 990 steps fast, then both
  // directions of the move.
  EXPECT_EQ(text_, std::string(kBoardHeader) + kStart + "DRjU" + "TNRzzz225SERB" + "DRjU" + "FNSE");

  job_.Speed = 64.0;  // too fast for travel moves
  text_.clear();
  ASSERT_EQ(Write({{{0, 0}, {0, 10}}, {{0, 1000}, {0, 1010}}}), CuttingCompileResult::kCompiled);
  EXPECT_EQ(text_.find('N', Header().size()), text_.size() - 3) << text_;
}

TEST_F(CuttingCompilerTest, StartMoveAndEndPointOfHandLocatedJob) {
  job_.HandLocate = true;
  job_.Steps = 2;
  job_.OffsetX = 3;
  job_.OffsetY = 4;
  ASSERT_EQ(Write({{{0, 0}, {0, 10}}}), CuttingCompileResult::kCompiled);
  EXPECT_EQ(text_, std::string(kBoardHeader) + "RcBdNRBS1E" + "DRtU" + "FNSE");
  EXPECT_EQ(job_.EndX, 2 * 10 + 3);
  EXPECT_EQ(job_.EndY, 4);
}

TEST_F(CuttingCompilerTest, SwappedAxesExchangePathCoordinates) {
  job_.SwapAxis = true;
  ASSERT_EQ(Write({{{0, 0}, {0, 10}}}), CuttingCompileResult::kCompiled);
  // Path y runs along device y now; the start move names y first.
  EXPECT_EQ(text_, std::string(kBoardHeader) + "BS0RE" + "DBjU" + "FNSE");
}

TEST_F(CuttingCompilerTest, FailuresLeaveTheTextAsItWas) {
  text_ = "kept";
  EXPECT_EQ(TraceOutlines({}, job_, device_, progress_, sink_, text_),
            CuttingCompileResult::kEmptyPicture);
  EXPECT_TRUE(sink_.ValuesOf(eskJobFinished).empty());
  EXPECT_EQ(Trace({"...", "..."}), CuttingCompileResult::kNoPaths);
  EXPECT_EQ(sink_.ValuesOf(eskJobFinished), std::vector<std::intptr_t>{kNoJobCompiled});
  job_.CuttingOrder = 6;
  EXPECT_EQ(Trace({"##"}), CuttingCompileResult::kInvalidSettings);
  job_.CuttingOrder = kOrderListed;
  job_.Steps = 0;
  EXPECT_EQ(Trace({"##"}), CuttingCompileResult::kInvalidSettings);
  job_.Steps = 1;
  job_.OffsetX = 2147483000;
  EXPECT_EQ(Trace({"##"}), CuttingCompileResult::kInvalidSettings);
  job_.OffsetX = 0;
  cancel_ = true;
  EXPECT_EQ(Trace({"##"}), CuttingCompileResult::kCancelled);
  EXPECT_EQ(text_, "kept");
}

TEST_F(CuttingCompilerTest, StyleOneCutsTheOutlineOfAFilledSquareOnce) {
  job_.Style = kStyleCutOutlines;
  const Rows square = {"####", "####", "####", "####"};
  ASSERT_EQ(Trace(square), CuttingCompileResult::kCompiled);
  // One closed path round the boundary, back to where it began; each corner after the
  // first is cut by a diagonal step.
  EXPECT_EQ(text_, std::string(kBoardHeader) + kStart + "DRbMaBaLMaLaTMaTbU" + "FNSE");
}

TEST(OutlineTraceTest, KeepBoundaryLooksAtTheUnchangedPicture) {
  JobPicture picture = PictureFromText({"#####", "#####", "#####", "##.##"});
  RecordingSink sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  progress.Begin(2);
  ASSERT_TRUE(KeepBoundary(picture, progress));
  EXPECT_EQ(PictureToText(picture), (std::vector<std::string>{"#####", "#...#", "#.#.#", "##.##"}));
}

TEST(OutlineTraceTest, StyleTwoVisitsEveryBlackPixelOnce) {
  const Rows rows = {"######.", "#####..", "##..###", "#.#.#.#", ".######"};
  JobPicture picture = PictureFromText(rows);
  std::vector<TPoint> black;
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    for (std::int32_t x = 0; x < picture.Width; ++x) {
      if (test_support::IsBlack(picture, x, y)) black.push_back({x, y});
    }
  }
  RecordingSink sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  T2DPoints paths;
  ASSERT_TRUE(
      TraceOutlinePaths(picture, {picture.Width, picture.Height, false, 0}, progress, paths));
  std::vector<TPoint> visited;
  for (const auto& path : paths) visited.insert(visited.end(), path.begin(), path.end());
  const auto less = [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; };
  std::sort(visited.begin(), visited.end(), less);
  EXPECT_EQ(visited, black);
  EXPECT_EQ(PictureToText(picture), std::vector<std::string>(5, "......."));
}

TEST(CuttingPathsTest, JoinTable) {
  const TPoints s = {{10, 0}, {20, 0}};
  const struct {
    const char* name;
    TPoints k;
    double gap_mm;
    TPoints joined;  // empty: not joined
  } cases[] = {
      {"first to first", {{8, 0}, {0, 0}}, 0.1, {{20, 0}, {10, 0}, {8, 0}, {0, 0}}},
      {"last to first", {{22, 0}, {30, 0}}, 0.1, {{10, 0}, {20, 0}, {22, 0}, {30, 0}}},
      {"first to last", {{0, 0}, {8, 0}}, 0.1, {{0, 0}, {8, 0}, {10, 0}, {20, 0}}},
      {"last to last", {{30, 0}, {22, 0}}, 0.1, {{10, 0}, {20, 0}, {22, 0}, {30, 0}}},
      {"too far", {{30, 0}, {40, 0}}, 0.1, {}},
      // 0.01 mm is under half a step at 1000 dpi: nothing joins, not even touching ends.
      {"gap too small", {{20, 0}, {30, 0}}, 0.01, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    T2DPoints paths = {s, c.k};
    JoinPaths(paths, c.gap_mm, 1000);
    if (c.joined.empty()) {
      EXPECT_EQ(paths, (T2DPoints{s, c.k}));
    } else {
      EXPECT_EQ(paths, (T2DPoints{c.joined, {}}));
    }
  }
  // A closed path is never extended, and an earlier open one takes a later path.
  const TPoints closed = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 2}};
  T2DPoints paths = {closed, {{0, 3}, {0, 5}}, {{0, 6}, {0, 9}}};
  JoinPaths(paths, 0.1, 1000);
  EXPECT_EQ(paths, (T2DPoints{closed, {{0, 3}, {0, 5}, {0, 6}, {0, 9}}, {}}));

  // Asked before each path's turn, a stop ends the joining there.
  T2DPoints stopped = {{{0, 0}, {0, 5}}, {{0, 6}, {0, 9}}, {{0, 10}, {0, 12}}};
  int asked = 0;
  EXPECT_FALSE(JoinPaths(stopped, 0.1, 1000, [&asked] { return ++asked > 1; }));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(stopped, (T2DPoints{{{0, 0}, {0, 5}, {0, 6}, {0, 9}, {0, 10}, {0, 12}}, {}, {}}));
}

TEST(CuttingPathsTest, AreaAndWinding) {
  const TPoints square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(PathArea(square), 200);
  EXPECT_EQ(PathArea({{0, 0}, {10, 0}}), 0);
  EXPECT_TRUE(InsidePolygon(square, {5, 5}));
  EXPECT_FALSE(InsidePolygon(square, {15, 5}));
  TPoints reversed(square.rbegin(), square.rend());
  EXPECT_TRUE(InsidePolygon(reversed, {5, 5}));
  const TPoints big = {{0, 0}, {2000000000, 0}, {2000000000, 2000000000}, {0, 2000000000}};
  EXPECT_EQ(PathArea(big), 8000000000000000000);
}

TPoints Square(std::int32_t x, std::int32_t y, std::int32_t side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
}

std::vector<TPoint> FirstPoints(PathSequence sequence, TPoint c) {
  std::vector<TPoint> firsts;
  while (auto path = sequence.Next(c)) {
    firsts.push_back(path->front());
    c = path->back();
  }
  return firsts;
}

TEST(CuttingOrderTest, Orders) {
  const TPoints a = Square(0, 0, 40), b = Square(2, 2, 28), c = Square(10, 10, 5),
                d = Square(100, 0, 5);
  const T2DPoints paths = {a, b, c, d, {}};
  const struct {
    std::int32_t order;
    std::vector<TPoint> firsts;
  } cases[] = {
      {kOrderReversed, {{100, 0}, {10, 10}, {2, 2}, {0, 0}}},
      {kOrderListed, {{0, 0}, {2, 2}, {10, 10}, {100, 0}}},
      {kOrderSmallestFirst, {{10, 10}, {100, 0}, {2, 2}, {0, 0}}},
      {kOrderLargestFirst, {{0, 0}, {2, 2}, {10, 10}, {100, 0}}},
      // Nearest is b, but c starts inside it; the largest comes last.
      {kOrderInsideFirst, {{10, 10}, {2, 2}, {100, 0}, {0, 0}}},
      {kOrderNearestFirst, {{0, 0}, {2, 2}, {10, 10}, {100, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    EXPECT_EQ(FirstPoints(PathSequence(paths, c.order, false), {1, 0}), c.firsts);
  }
}

TEST(PolylinePathsTest, SegmentsAndFrameLine) {
  RecordingSink sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  const PointTransform none{100, 60, false, 0};
  const TPoints frame = {{1, 1}, {98, 1}, {98, 58}, {1, 58}, {1, 1}};
  const TPoints line = {{0, 0}, {4, 2}, {4, 3}};
  const TPoints attribute = {{2147483647, 0}};

  T2DPoints paths;
  ASSERT_EQ(
      PolylinesToPaths({attribute, frame, line, frame}, 100, 60, none, false, progress, paths),
      PolylinePathsResult::kMade);
  // The first frame line is dropped, the second kept; shared corners appear twice.
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], (TPoints{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {4, 2}, {4, 3}}));
  EXPECT_EQ(paths[1].size(), 98u + 58 + 98 + 58);

  paths.clear();
  ASSERT_EQ(PolylinesToPaths({frame}, 100, 60, none, true, progress, paths),
            PolylinePathsResult::kMade);
  EXPECT_EQ(paths.size(), 1u);

  paths.clear();
  EXPECT_EQ(PolylinesToPaths({{{0, 0}, {100, 0}}}, 100, 60, none, false, progress, paths),
            PolylinePathsResult::kOutsideDrawing);
  paths.clear();
  const PointTransform turned{100, 60, true, 1};
  ASSERT_EQ(PolylinesToPaths({{{0, 0}, {1, 0}}}, 100, 60, turned, false, progress, paths),
            PolylinePathsResult::kMade);
  // Mirrored to (99, 0), (98, 0), then turned: (59 - y, x).
  EXPECT_EQ(paths[0], (TPoints{{59, 99}, {59, 98}}));
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

/*
 * Tests locate frames: which triangle a frame kind becomes under turns and mirroring, the corners
 * and closure of each shape's traced path, and the offsets each locate mode gives in both origin
 * columns. It also covers JobQueue::TraceLocateFrame sending a frame as one raw command over a
 * fake link. Two helpers judge paths: Connected allows at most one step per axis between
 * neighbours, and Corners collects the first point and every consecutively repeated one. The queue
 * tests share one fixture of live state, fake link, scripted prompt and recording sink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "jobcompiler/job_queue.h"
#include "jobcompiler/locate_frame.h"
#include "jobcompiler/locate_offsets.h"
#include "jobcompiler/tests/fake_job_link.h"
#include "jobcompiler/tests/fake_link.h"
#include "jobcompiler/tests/recording_sink.h"

namespace tessaroxa::jobcompiler {
namespace {

// Consecutive points of a path touch (8-connected, or repeat at a shared corner).
bool Connected(const TPoints& path) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    // A jump of more than 1 on either axis is a gap; an empty or one-point path passes.
    if (std::abs(path[i].X - path[i - 1].X) > 1 || std::abs(path[i].Y - path[i - 1].Y) > 1) {
      return false;
    }
  }
  return true;
}

// The points where the path turns: the corners of a straight-sided frame.
std::set<std::pair<int, int>> Corners(const TPoints& path) {
  std::set<std::pair<int, int>> corners;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    // Besides the first point, a corner counts only where a point repeats at once, so a shape's
    // path is expected to double its point at each turn.
    if (i == 0 || (path[i] == path[i + 1])) corners.insert({path[i].X, path[i].Y});
  }
  return corners;
}

TEST(LocateFrameTest, TriangleChoice) {
  // Indexed by kind 4-7, turn 0-3 and mirror off/on. Mirroring leaves kinds 4 and 5 as they are
  // but exchanges the letters of kinds 6 and 7.
  const char expected[4][4][2] = {
      {{'A', 'A'}, {'C', 'C'}, {'D', 'D'}, {'B', 'B'}},
      {{'B', 'B'}, {'D', 'D'}, {'C', 'C'}, {'A', 'A'}},
      {{'C', 'D'}, {'B', 'A'}, {'A', 'B'}, {'D', 'C'}},
      {{'D', 'C'}, {'A', 'B'}, {'B', 'A'}, {'C', 'D'}},
  };
  for (int kind = 4; kind <= 7; ++kind) {
    for (int rotate = 0; rotate < 4; ++rotate) {
      for (int mirror = 0; mirror < 2; ++mirror) {
        EXPECT_EQ(static_cast<char>(TriangleFor(kind, rotate, mirror != 0)),
                  expected[kind - 4][rotate][mirror])
            << kind << " " << rotate << " " << mirror;
      }
    }
  }
}

TEST(LocateFrameTest, ShapeCorners) {
  // W = 20, H = 10, x0 = -2: d = 10, e = 5.
  using C = std::set<std::pair<int, int>>;
  const struct {
    int kind, rotate;
    C corners;
  } cases[] = {
      {1, 0, C{{-2, 0}, {19, 0}, {19, 9}, {-2, 9}}}, {3, 0, C{{10, 0}, {19, 5}, {10, 9}, {-2, 5}}},
      {4, 0, C{{-2, 0}, {10, 9}, {19, 0}}},  // A
      {5, 0, C{{10, 0}, {19, 9}, {-2, 9}}},  // B
      {6, 0, C{{-2, 5}, {19, 9}, {19, 0}}},  // C
      {7, 0, C{{-2, 0}, {19, 5}, {-2, 9}}},  // D
  };
  // Kind 1 spans x from x0 = -2 to W - 1 = 19 and y from 0 to H - 1 = 9. The other shapes put
  // their middle corners at x = 10 and y = 5.
  for (const auto& c : cases) {
    const auto path = LocateFramePath(c.kind, c.rotate, false, 20, 10, -2);
    ASSERT_TRUE(path) << c.kind;
    EXPECT_TRUE(Connected(*path)) << c.kind;
    EXPECT_EQ(path->front(), path->back()) << c.kind;
    EXPECT_EQ(Corners(*path), c.corners) << c.kind;
  }
  // Kind 8 is no frame kind, and a width of 0 gives no path; both return an empty optional.
  EXPECT_FALSE(LocateFramePath(8, 0, false, 20, 10, 0));
  EXPECT_FALSE(LocateFramePath(1, 0, false, 0, 10, 0));
}

TEST(LocateFrameTest, EllipseIsClosedWithFourEqualQuarters) {
  for (const auto& [w, h] :
       {std::pair{40, 20}, std::pair{21, 21}, std::pair{2, 30}, std::pair{30, 1}}) {
    const auto path = LocateFramePath(kFrameEllipse, 0, false, w, h, 0);
    ASSERT_TRUE(path);
    // The path ends on its first point, so size - 1 points make the loop, and they must split into
    // four equal quarters.
    EXPECT_EQ((path->size() - 1) % 4, 0u) << w << "x" << h;
    EXPECT_EQ(path->front(), path->back());
    EXPECT_TRUE(Connected(*path)) << w << "x" << h;
    // Semi-axes and centre are both half the size. For 30 x 1, b and cy are 0, so every point lies
    // on y = 0.
    const int a = w / 2, b = h / 2, cx = w / 2, cy = h / 2;
    for (const TPoint p : *path) {
      EXPECT_LE(std::abs(p.X - cx), a);
      EXPECT_LE(std::abs(p.Y - cy), b);
    }
    // Every ellipse trace starts at its rightmost point.
    EXPECT_EQ(path->front(), (TPoint{cx + a, cy}));
  }
}

TEST(LocateOffsetsTest, ReferencePointsOfBothOriginColumns) {
  const struct {
    int mode, origin_mode;
    std::int32_t x, y;
  } cases[] = {
      {0, 0, 7, 9},       {1, 0, -50, -101}, {2, 0, 7, -101},    {2, 1, -50, 9},
      {3, 0, -50, 9},     {3, 1, 7, -101},   {4, 0, -107, 9},    {4, 1, 7, -212},
      {5, 0, -107, -101}, {5, 1, -50, -212}, {6, 0, -107, -212}, {7, 0, -50, -212},
      {7, 1, -107, -101}, {8, 0, 7, -212},   {8, 1, -107, 9},
  };
  // Offsets start at (7, 9) with extents (-100, -203). Mode 1 halves the extents with truncation
  // toward zero, giving (-50, -101). Mode 6 gives (-100 - 7, -203 - 9) = (-107, -212).
  for (const auto& c : cases) {
    TJobSettings job;
    job.OffsetX = 7;
    job.OffsetY = 9;
    job.LocateMode = c.mode;
    ApplyLocateMode(job, c.origin_mode, -100, -203);
    EXPECT_EQ(job.OffsetX, c.x) << c.mode << "/" << c.origin_mode;
    EXPECT_EQ(job.OffsetY, c.y) << c.mode << "/" << c.origin_mode;
  }
}

// Queue wired to fakes, so the commands it sends and the reports it makes can be read back.
struct TraceLocateFrameTest : testing::Test {
  TLibraryState state;
  test_support::FakeJobLink link;
  test_support::ScriptedPrompt prompt;
  test_support::RecordingSink sink;
  JobQueue queue{state, link, prompt, sink};
};

TEST_F(TraceLocateFrameTest, FrameGoesToTheRawSlotAndComesBack) {
  state.HeadPosition = {5, 5};  // not at home: no move first
  state.Live.Steps = 2;
  state.Live.Speed = 100;
  ASSERT_TRUE(queue.TraceLocateFrame(kFrameRectangle, 10, 5));
  ASSERT_EQ(link.commands.size(), 1u);
  const std::string& text = link.commands[0];
  // The one raw command is a whole job text, checked here only by its opening, its ending and a
  // 'D' inside it.
  EXPECT_EQ(text.compare(0, 3, "ICV"), 0);
  EXPECT_EQ(text.substr(text.size() - 4), "FNSE");
  EXPECT_NE(text.find('D'), std::string::npos);
  EXPECT_TRUE(sink.reports.empty());  // no progress reporting
  EXPECT_EQ(state.Live.Speed, 100);   // the live settings are left alone
}

TEST_F(TraceLocateFrameTest, HomeHeadMovesToTheOriginFirst) {
  state.Origin = {2.54, 2.54};
  state.Live.Steps = 1;
  // With the link free again after the first command, the frame can follow it in the same call.
  link.busy_after_command = false;
  ASSERT_TRUE(queue.TraceLocateFrame(kFrameLozenge, 10, 10));
  ASSERT_EQ(link.commands.size(), 2u);
  // The head at its default (0, 0) counts as home, so a move to the origin goes first, the same
  // "IPP" that spHome sends.
  EXPECT_EQ(link.commands[0].compare(0, 3, "IPP"), 0);
}

TEST_F(TraceLocateFrameTest, RefusedWhileAnythingRuns) {
  state.Live.Steps = 1;
  // Job busy, command busy and compiling each refuse the trace on their own, and nothing is sent.
  for (bool* busy : {&link.job_busy, &link.command_busy, &link.compiling}) {
    *busy = true;
    EXPECT_FALSE(queue.TraceLocateFrame(kFrameRectangle, 10, 10));
    *busy = false;
  }
  EXPECT_TRUE(link.commands.empty());
  // 9 is no frame kind.
  EXPECT_FALSE(queue.TraceLocateFrame(9, 10, 10));
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

// Cutting jobs from the job compiler run on the simulated engraver: the laser-on segments
// it reconstructs must lie on the outlines of the pictures and plotter drawings the jobs
// were made from, wherever the compiler put them: after the start sequence, after travel
// moves between distant paths, after a join and after a head move put before the job.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "jobcompiler/cutting_compiler.h"
#include "jobcompiler/hpgl_graphic.h"
#include "jobcompiler/job_join.h"
#include "jobcompiler/outline_trace.h"
#include "jobcompiler/qeltrace.h"
#include "jobcompiler/tests/cut_outline_check.h"
#include "jobcompiler/tests/picture_fixture.h"
#include "jobcompiler/tests/recording_sink.h"
#include "jobcompiler/usb_packet.h"
#include "portwire/simulated_engraver.h"

namespace tessaroxa::portwire {
namespace {

using jobcompiler::CompileProgress;
using jobcompiler::CuttingCompileResult;
using jobcompiler::SpeedCodeDevice;
using jobcompiler::TJobSettings;
using jobcompiler::test_support::CompareWithOutline;
using jobcompiler::test_support::CutFrame;
using jobcompiler::test_support::PixelRows;
using jobcompiler::test_support::RecordingSink;

void SendCuttingText(SimulatedEngraver& engraver, const std::string& text) {
  for (std::size_t i = 0; i < jobcompiler::PacketCount(text.size()); ++i) {
    const jobcompiler::Packet p = jobcompiler::BuildPacket(text, 1 + 30 * i);
    ASSERT_TRUE(engraver.Write(p.data(), 32));
    engraver.ReadStatus();
  }
}

// A compiled job and the outline it should cut, in the pixels of its picture.
struct CompiledCut {
  std::string text;
  PixelRows outline;
};

CompiledCut CompilePicture(const PixelRows& rows, TJobSettings& job,
                           const SpeedCodeDevice& device) {
  RecordingSink sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  CompiledCut cut;
  const std::vector<std::string_view> views(rows.begin(), rows.end());
  EXPECT_EQ(jobcompiler::TraceOutlines(jobcompiler::test_support::PictureFromText(views), job,
                                       device, progress, sink, cut.text),
            CuttingCompileResult::kCompiled);
  jobcompiler::JobPicture outline = jobcompiler::test_support::PictureFromText(views);
  if (job.Style == jobcompiler::kStyleCutOutlines) {
    CompileProgress outline_progress(sink, cancel);
    EXPECT_TRUE(jobcompiler::KeepBoundary(outline, outline_progress));
  }
  cut.outline = jobcompiler::test_support::PictureToText(outline);
  return cut;
}

// The drawing's lines drawn one pixel wide, each segment by even steps along its longer
// side: within a pixel of the compiler's own line points.
PixelRows DrawnLines(const jobcompiler::THPGLGraphic& graphic) {
  PixelRows rows(graphic.Height() + 1, std::string(graphic.Width() + 1, '.'));
  for (const jobcompiler::TPoints& line : graphic.Polylines()) {
    for (std::size_t i = 1; i < line.size(); ++i) {
      const jobcompiler::TPoint a = line[i - 1], b = line[i];
      const int n = std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
      for (int k = 0; k <= n; ++k) {
        const int x = a.X + (n == 0 ? 0 : (b.X - a.X) * k / n);
        const int y = a.Y + (n == 0 ? 0 : (b.Y - a.Y) * k / n);
        rows[y][x] = '#';
      }
    }
  }
  return rows;
}

CompiledCut CompilePlotterFile(std::string_view file, TJobSettings& job,
                               const SpeedCodeDevice& device) {
  jobcompiler::THPGLGraphic graphic(job.Style, 1.0, device.SystemDPI);
  EXPECT_TRUE(graphic.LoadFromText(file));
  RecordingSink sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  CompiledCut cut;
  EXPECT_EQ(graphic.ToPaths(job, device, progress, sink, cut.text),
            CuttingCompileResult::kCompiled);
  cut.outline = DrawnLines(graphic);
  return cut;
}

// Where the picture's pixel (0, 0) lies: a job that names both axes starts at its
// offset from the origin it was compiled for; a hand-located one from where the head
// stood, here moved there by the head move before the job.
CutFrame FrameOf(const TJobSettings& job, std::int64_t head_x, std::int64_t head_y) {
  CutFrame frame;
  frame.step = job.Steps;
  frame.swap_axis = job.SwapAxis;
  frame.x = job.OffsetX + (job.HandLocate ? head_x : job.StartX);
  frame.y = job.OffsetY + (job.HandLocate ? head_y : job.StartY);
  return frame;
}

const PixelRows kSquare = {
    "..........", ".########.", ".########.", ".########.", ".########.",
    ".########.", ".########.", ".########.", ".########.", "..........",
};
// Its first run goes along the picture's rows, which is device y.
const PixelRows kBar = {"..............", ".############.", ".............."};
// A frame around a square, with a lone triangle beside them.
const PixelRows kNested = {
    "###########.....", "#.........#.....", "#.........#.....",
    "#..#####..#..#..", "#..#####..#..##.", "#..#####..#..###",
    "#.........#.....", "#.........#.....", "###########.....",
};
// Two squares far apart: at 20 steps a pixel more than 1,500 steps lie between them.
PixelRows FarApart() {
  PixelRows rows(100, std::string(100, '.'));
  for (int y = 2; y < 8; ++y) {
    for (int x = 2; x < 8; ++x) rows[y][x] = rows[y + 88][x + 88] = rows[y][x + 85] = '#';
  }
  return rows;
}

// An L, then a square far from it.
constexpr std::string_view kPlotterFile =
    "IN;PU0,1000;PD0,0,600,0;PU3000,3000;PD3400,3000,3400,3400,3000,3400,3000,3000;";

struct CutCase {
  const char* name;
  PixelRows rows;  // empty: the plotter file
  std::int32_t style = jobcompiler::kStyleCutOutlines;
  std::int32_t order = 0;
  std::int32_t steps = 1;
  double speed = 25.4;
  std::int32_t board = 1;
  bool smart_skip = false;
  bool swap_axis = false;
  bool nearest = false;
  bool hand_located = false;
  std::int32_t offset_x = 0, offset_y = 0;
  std::int32_t head_x = 0, head_y = 0;  // a head move put after the job's "I"
};

TEST(SimulatedCuttingTest, SegmentsLieOnTheOutlines) {
  const PixelRows far = FarApart();
  std::vector<CutCase> cases = {
      {"square, style 1", kSquare},
      {"square, style 2", kSquare, jobcompiler::kStyleCutDrawnLines},
      {"square, swapped, step 3", kSquare, 1, 0, 3, 25.4, 1, false, true},
      {"bar: first run along y", kBar, 1, 1, 2},
      {"bar, swapped", kBar, 1, 1, 2, 25.4, 1, false, true},
      {"bar, hand-located", kBar, 1, 1, 2, 25.4, 1, false, false, false, true, 30, 40},
      {"far apart, gear 1", far, 1, 1, 20, 25.4, 1, true},
      {"far apart, gear 1, nearest first", far, 1, 5, 20, 25.4, 1, true},
      {"far apart, gear 3", far, 1, 0, 20, 62.0, 1, true},
      {"far apart, gear 3, swapped", far, 1, 2, 20, 62.0, 1, true, true},
      {"far apart, slow mode", far, 1, 3, 20, 5.0, 5, true},
      {"far apart, slow mode, swapped, nearest points", far, 2, 4, 20, 5.0, 5, true, true, true},
      {"far apart, hand-located", far, 1, 5, 20, 25.4, 1, true, false, false, true, 100, 0},
      {"head move before a hand-located job", kNested, 1, 4, 2, 25.4, 1, false, false, false, true,
       0, 0, 37, 50},
      {"long head move before a hand-located job", far, 1, 1, 20, 25.4, 1, true, false, false, true,
       0, 0, 12000, 9000},
      {"head move before a job that names both axes", kSquare, 1, 0, 1, 25.4, 1, false, false,
       false, false, 0, 0, 300, 20},
      {"plotter file", {}, 2, 1, 1, 25.4, 1, true},
      {"plotter file, swapped, nearest first", {}, 2, 5, 1, 25.4, 1, true, true},
      {"plotter file, slow mode", {}, 2, 0, 1, 5.0, 6, true},
  };
  for (std::int32_t order = 0; order <= 5; ++order) {
    cases.push_back({"nested, every order", kNested, 1, order, 2});
    cases.push_back({"nested and far, every order", far, 1, order, 20, 25.4, 1, true});
  }
  for (const CutCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", order " + std::to_string(c.order));
    TJobSettings job;
    job.Style = c.style;
    job.CuttingOrder = c.order;
    job.Steps = c.steps;
    job.Speed = c.speed;
    job.SmartSkipBlank = c.smart_skip;
    job.SwapAxis = c.swap_axis;
    job.CuttingNearest = c.nearest;
    job.HandLocate = c.hand_located;
    job.OffsetX = c.offset_x;
    job.OffsetY = c.offset_y;
    SpeedCodeDevice device;
    device.MainboardModel = c.board;
    const CompiledCut cut = c.rows.empty() ? CompilePlotterFile(kPlotterFile, job, device)
                                           : CompilePicture(c.rows, job, device);
    std::string text = cut.text;
    text.insert(1, jobcompiler::EncodeMoveBetween({0, 0}, {c.head_x, c.head_y}));
    SimulatedEngraver engraver;
    SendCuttingText(engraver, text);
    const auto burnt = jobcompiler::test_support::BurntPixels(engraver.Segments(),
                                                              FrameOf(job, c.head_x, c.head_y));
    EXPECT_EQ(CompareWithOutline(cut.outline, burnt), "") << text;
    EXPECT_EQ(engraver.ReadStatus(), kStatusTextDone) << "the job ran to its end";
  }
}

// A job joined to the one before: the second runs where its own start sequence puts it.
TEST(SimulatedCuttingTest, JoinedJobsCutBothOutlines) {
  for (const bool hand_located : {false, true}) {
    SCOPED_TRACE(hand_located ? "hand-located" : "both axes named");
    TJobSettings first, second;
    first.Style = second.Style = jobcompiler::kStyleCutOutlines;
    first.Steps = second.Steps = 3;
    first.HandLocate = second.HandLocate = hand_located;
    second.OffsetY = 90;
    second.OffsetX = 15;
    CompiledCut a = CompilePicture(kSquare, first, SpeedCodeDevice{});
    const CompiledCut b = CompilePicture(kNested, second, SpeedCodeDevice{});
    jobcompiler::JoinJobText(a.text, {first.EndX, first.EndY}, b.text,
                             {second.StartX, second.StartY});
    SimulatedEngraver engraver;
    SendCuttingText(engraver, a.text);
    std::vector<LaserSegment> near, far;
    for (const LaserSegment& seg : engraver.Segments())
      (seg.from.y < 80 ? near : far).push_back(seg);
    // A hand-located second job starts where the join's move put the head: at the first
    // job's end point moved by the second job's start less that end point, which is
    // where the head stood at the start.
    EXPECT_EQ(CompareWithOutline(
                  a.outline, jobcompiler::test_support::BurntPixels(near, FrameOf(first, 0, 0))),
              "")
        << a.text;
    EXPECT_EQ(CompareWithOutline(
                  b.outline, jobcompiler::test_support::BurntPixels(far, FrameOf(second, 0, 0))),
              "")
        << a.text;
  }
}

}  // namespace
}  // namespace tessaroxa::portwire

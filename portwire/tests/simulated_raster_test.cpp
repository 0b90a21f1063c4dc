// Raster jobs from the job compiler run on the simulated engraver: the laser-on segments
// it reconstructs must cover exactly the black pixels of the picture, where the compiler
// put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "jobcompiler/job_join.h"
#include "jobcompiler/raster_compiler.h"
#include "jobcompiler/tests/picture_fixture.h"
#include "jobcompiler/tests/recording_sink.h"
#include "jobcompiler/usb_packet.h"
#include "portwire/simulated_engraver.h"

namespace tessaroxa::portwire {
namespace {

using jobcompiler::BuildPacket;
using jobcompiler::CompileProgress;
using jobcompiler::CompileRasterBitmap;
using jobcompiler::PacketCount;
using jobcompiler::RasterCompileResult;
using jobcompiler::RasterDevice;
using jobcompiler::TJobSettings;
using jobcompiler::test_support::PictureFromText;
using jobcompiler::test_support::RecordingSink;
using Rows = std::vector<std::string>;

// The job is passed by reference because the join test reads EndX and StartX from it after
// compiling; the cancel flag is never set, so the compile must come back as kCompiled.
std::string CompileRows(const Rows& rows, TJobSettings& job) {
  RecordingSink sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  std::string text;
  const std::vector<std::string_view> views(rows.begin(), rows.end());
  EXPECT_EQ(CompileRasterBitmap(PictureFromText(views), job, RasterDevice{}, progress, sink, text),
            RasterCompileResult::kCompiled);
  return text;
}

// Works like the packet loop of the engraver test, but ASSERT stops at the first refused write;
// the status read after each packet is discarded.
void Send(SimulatedEngraver& engraver, const std::string& text) {
  for (std::size_t i = 0; i < PacketCount(text.size()); ++i) {
    const jobcompiler::Packet p = BuildPacket(text, 1 + 30 * i);
    ASSERT_TRUE(engraver.Write(p.data(), 32));
    engraver.ReadStatus();
  }
}

// Turns the segments back into picture rows: image rows are device lines along y (x when
// the axes are swapped), one pixel step apart, starting at the job's start position.
Rows BurntRows(const std::vector<LaserSegment>& segments, const TJobSettings& job,
               std::size_t width, std::size_t height) {
  Rows burnt(height, std::string(width, '.'));
  // The pixel step in device units; every coordinate of a burnt pixel must be a multiple of it.
  const std::int64_t s = job.Steps;
  for (const LaserSegment& seg : segments) {
    // Subtracting the job offsets puts the picture's first pixel at device coordinate 0.
    const std::int64_t fx = seg.from.x - job.OffsetX, tx = seg.to.x - job.OffsetX;
    const std::int64_t fy = seg.from.y - job.OffsetY, ty = seg.to.y - job.OffsetY;
    const bool along_y = !job.SwapAxis;
    // A segment must run along a single line: constant x when unswapped, constant y when swapped.
    if (along_y ? fx != tx : fy != ty) {
      ADD_FAILURE() << "a segment across the lines";
      continue;
    }
    const std::int64_t line = along_y ? fx : fy;
    const std::int64_t a = std::min(along_y ? fy : fx, along_y ? ty : tx);
    const std::int64_t b = std::max(along_y ? fy : fx, along_y ? ty : tx);
    if (line % s != 0 || a % s != 0 || b % s != 0 || line < 0 || line / s >= std::int64_t(height) ||
        a < 0 || b / s > std::int64_t(width)) {
      ADD_FAILURE() << "a segment off the pixels: " << line << " " << a << ".." << b;
      continue;
    }
    // Pixels are marked from a / s up to but not including b / s.
    for (std::int64_t p = a / s; p < b / s; ++p) burnt[line / s][p] = '#';
  }
  return burnt;
}

// hand_located defaults to false, so only the last two cases set it.
struct RasterCase {
  const char* name;
  Rows rows;
  std::int32_t steps;
  bool swap_axis;
  bool unidirectional;
  std::int32_t offset_x, offset_y;
  bool hand_located = false;
};

TEST(SimulatedRasterTest, SegmentsCoverExactlyTheBlackPixels) {
  const Rows rectangle = {"######", "######", "######", "######"};
  // The ring has two empty rows, which the rasterizer must skip, and a lone pixel at the bottom
  // right that breaks its symmetry.
  const Rows ring = {"..####..", ".##..##.", "##....##", "........", "........",
                     "##....##", ".##..##.", "..####.#"};
  // From row to row the staircase's first and last black pixels move left and right, so the span
  // each line must burn keeps changing.
  const Rows staircase = {"#.......", "###.....", ".....###", "..#.....", "....####"};
  const RasterCase cases[] = {
      {"filled rectangle", rectangle, 1, false, false, 0, 0},
      {"rectangle, step 4, offset", rectangle, 4, false, false, 40, 80},
      {"rectangle, unidirectional", rectangle, 3, false, true, 0, 0},
      {"ring with a skip", ring, 2, false, false, 0, 0},
      {"ring with a skip, swapped", ring, 2, true, false, 10, 0},
      {"ring, unidirectional, swapped", ring, 1, true, true, 0, 0},
      {"wandering bounds", staircase, 1, false, false, 0, 0},
      {"wandering bounds, unidirectional", staircase, 2, false, true, 0, 6},
      {"hand-located", ring, 3, false, false, 30, 12, true},
      {"hand-located, swapped", staircase, 1, true, false, 5, 9, true},
  };
  for (const RasterCase& c : cases) {
    // Names the failing case in gtest output, since all cases share one loop.
    SCOPED_TRACE(c.name);
    TJobSettings job;
    job.Steps = c.steps;
    job.Grave = true;
    job.SwapAxis = c.swap_axis;
    job.Unidirectional = c.unidirectional;
    job.OffsetX = c.offset_x;
    job.OffsetY = c.offset_y;
    job.HandLocate = c.hand_located;
    const std::string text = CompileRows(c.rows, job);
    // A new engraver for each case keeps the segments of earlier cases out of the comparison.
    SimulatedEngraver engraver;
    Send(engraver, text);
    // The job text is printed on a mismatch so the commands behind it can be inspected.
    EXPECT_EQ(BurntRows(engraver.Segments(), job, c.rows[0].size(), c.rows.size()), c.rows)
        << text;
  }
}

TEST(SimulatedRasterTest, JoinedJobsBurnBothPictures) {
  const Rows rows = {"###", "#.#", "###"};
  TJobSettings first, second;
  // With step 2, the 3 x 3 picture spans device coordinates 0 to 6, well below the second job's y
  // offset of 40.
  first.Steps = second.Steps = 2;
  first.Grave = second.Grave = true;
  second.OffsetY = 40;
  std::string text = CompileRows(rows, first);
  const std::string next = CompileRows(rows, second);
  // Joins next onto text, given the first job's end point and the second job's start point.
  jobcompiler::JoinJobText(text, {first.EndX, first.EndY}, next, {second.StartX, second.StartY});
  SimulatedEngraver engraver;
  Send(engraver, text);
  std::vector<LaserSegment> near, far;
  // Splitting at y = 40 sorts each segment to its own picture, because the first picture stays
  // below 6 and the second starts at 40.
  for (const LaserSegment& seg : engraver.Segments()) (seg.from.y < 40 ? near : far).push_back(seg);
  EXPECT_EQ(BurntRows(near, first, 3, 3), rows) << text;
  EXPECT_EQ(BurntRows(far, second, 3, 3), rows) << text;
}

}  // namespace
}  // namespace tessaroxa::portwire

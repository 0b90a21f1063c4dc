#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "jobcompiler/cutting_order.h"
#include "jobcompiler/hpgl_graphic.h"
#include "jobcompiler/hpgl_parser.h"
#include "jobcompiler/tests/recording_sink.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::RecordingSink;

// The polylines that are not pen attributes.
T2DPoints Lines(const THPGLGraphic& graphic) {
  T2DPoints lines;
  for (const TPoints& polyline : graphic.Polylines()) {
    if (!IsPenAttribute(polyline) && !polyline.empty()) lines.push_back(polyline);
  }
  return lines;
}

std::vector<HpglPen> Pens(const THPGLGraphic& graphic) {
  std::vector<HpglPen> pens;
  for (const TPoints& polyline : graphic.Polylines()) {
    if (IsPenAttribute(polyline)) pens.push_back(PenOf(polyline));
  }
  return pens;
}

TEST(HpglReaderTest, TriangleOfTheCuttingExample) {
  THPGLGraphic graphic(kStyleCutDrawnLines, 1.0);
  ASSERT_TRUE(graphic.LoadFromText("IN;PU0,0;PD100,0,100,100;"));
  EXPECT_EQ(graphic.Width(), 105);
  EXPECT_EQ(graphic.Height(), 105);
  EXPECT_EQ(Lines(graphic), (T2DPoints{{{2, 103}, {102, 103}, {102, 3}}}));
  // The first pen move adds the initial pen.
  EXPECT_EQ(Pens(graphic), (std::vector<HpglPen>{{1, kSolid}}));
}

TEST(HpglReaderTest, Pens) {
  const struct {
    const char* text;
    std::vector<HpglPen> pens;
  } cases[] = {
      {"PU0,0;LT2;PD5,5;", {{1, kSolid}, {1, kDash}}},
      {"PU0,0;LT1;PD5,5;", {{1, kSolid}, {1, kDot}}},
      // Unknown or missing line types are solid, which is no change.
      {"PU0,0;LT9;PD5,5;LT;PD6,6;", {{1, kSolid}}},
      {"PU0,0;LT7,3;PD5,5;", {{1, kSolid}, {1, kDashDotDot}}},
      // A pen's width is set without a change; only selecting it adds a pen.
      {"PU0,0;PW0.5,3;PD1,1;SP3;PD5,5;", {{1, kSolid}, {20, kSolid}}},
      // SP0 keeps the current width; a width alone changes the current pen.
      {"PU0,0;PW0.5;SP0;PD5,5;", {{1, kSolid}, {20, kSolid}}},
      {"PU0,0;PW0.5;PW;PD5,5;", {{1, kSolid}, {20, kSolid}, {1, kSolid}}},
      {"PU0,0;SP300;PD5,5;", {{1, kSolid}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    THPGLGraphic graphic(kStyleCutDrawnLines, 1.0);
    ASSERT_TRUE(graphic.LoadFromText(c.text));
    EXPECT_EQ(Pens(graphic), c.pens);
  }
}

TEST(HpglReaderTest, PointLists) {
  const struct {
    const char* text;
    T2DPoints lines;  // before the margin and flip: with bounds 0..10 in both axes
  } cases[] = {
      // The last number of a file without a terminator is lost, and its x with it.
      {"PU0,0;PD10,10,0,10", {{{0, 0}, {10, 10}}}},
      // A point ends a number: 10.5 reads as 10 and then 5.
      {"PU0,0;PD10.5,10,0;", {{{0, 0}, {10, 5}, {10, 0}}}},
      // Label letters are read as commands: "PA" starts a new polyline.
      {"PU0,0;PD10,10;LBPA;PD0,10;", {{{0, 0}, {10, 10}}, {{0, 10}}}},
      // A pen-up with one point alone is dropped when the next move begins.
      {"PU0,0;PD10,10;PU5,5;PU0,10;PD10,0;", {{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<HpglDrawing> drawing = ParseHpgl(c.text, 1.0, 1000);
    ASSERT_TRUE(drawing);
    T2DPoints lines;
    for (const TPoints& polyline : drawing->Polylines) {
      if (!IsPenAttribute(polyline) && !polyline.empty()) lines.push_back(polyline);
    }
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(HpglReaderTest, BadInputGivesNoDrawing) {
  const std::string cases[] = {
      "",
      "IN;SP1;",
      std::string("\0\xff\x80PD\x01", 6),
      "PU0,0;PD99999999999999999999,0;",
      "PU0,0;PD300000000,0;",
      "PU0,0;PW99999;PD1,1;",
      "PU0,0;PW-5;PD1,1;",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    THPGLGraphic graphic(kStyleRaster, 1.0);
    EXPECT_FALSE(graphic.LoadFromText(text));
    EXPECT_TRUE(graphic.Empty());
  }
  // A drawing wider than a picture may be.
  THPGLGraphic wide(kStyleCutDrawnLines, 100.0);
  EXPECT_FALSE(wide.LoadFromText("PU0,0;PD2000000,0;"));
}

TEST(HpglReaderTest, RasterMarginIsTwiceTheWidestPen) {
  THPGLGraphic graphic(kStyleRaster, 1.0);
  // The pen is set before the first point: a pen change after it would replace the
  // polyline of that one point.
  ASSERT_TRUE(graphic.LoadFromText("PW0.5;PU0,0;PD100,0;"));
  EXPECT_EQ(graphic.WidestPen(), 20);
  EXPECT_EQ(graphic.Width(), 100 + 80 + 1);
  EXPECT_EQ(Lines(graphic), (T2DPoints{{{40, 41}, {140, 41}}}));
}

TEST(HpglReaderTest, RescaleAndJobScale) {
  THPGLGraphic graphic(kStyleCutDrawnLines, 1.0);
  ASSERT_TRUE(graphic.LoadFromText("IN;PU0,0;PD100,0,100,100;"));
  graphic.Rescale(0.5);
  EXPECT_EQ(graphic.Width(), 54);  // round(103 * 0.5) + 2, halves to even
  // 103 becomes round(101 * 0.5) + 1 = 51.
  EXPECT_EQ(Lines(graphic), (T2DPoints{{{1, 51}, {51, 51}, {51, 1}}}));
  graphic.Rescale(0.0005);  // too small: ignored
  EXPECT_EQ(graphic.Scale(), 0.5);
  ASSERT_TRUE(graphic.ApplyJobScale(2.0, 0.5));
  EXPECT_EQ(graphic.Width(), 108);
  EXPECT_EQ(graphic.Height(), 28);
  EXPECT_EQ(Lines(graphic), (T2DPoints{{{2, 25}, {102, 25}, {102, 0}}}));
  EXPECT_FALSE(graphic.ApplyJobScale(-1.0, 1.0));
}

TEST(HpglReaderTest, TurnMapsPointsAsTheCuttingCompiler) {
  THPGLGraphic graphic(kStyleCutDrawnLines, 1.0);
  ASSERT_TRUE(graphic.LoadFromText("IN;PU0,0;PD100,50;"));  // 105 x 55
  graphic.Turn(true, 1);
  EXPECT_EQ(graphic.Width(), 55);
  EXPECT_EQ(graphic.Height(), 105);
  // (2, 53) mirrored to (102, 53), turned to (54 - 53, 102).
  EXPECT_EQ(Lines(graphic), (T2DPoints{{{1, 102}, {51, 2}}}));
}

TEST(HpglReaderTest, DrawingCompilesAsACuttingJob) {
  THPGLGraphic graphic(kStyleCutDrawnLines, 1.0);
  ASSERT_TRUE(graphic.LoadFromText("IN;PU0,0;PD10,0;"));
  TJobSettings job;
  job.Style = kStyleCutDrawnLines;
  job.Steps = 1;
  job.CuttingOrder = kOrderListed;
  RecordingSink sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  std::string text;
  ASSERT_EQ(graphic.ToPaths(job, SpeedCodeDevice{}, progress, sink, text),
            CuttingCompileResult::kCompiled);
  // From (2, 3) of a 15 x 5 drawing, ten pixels along path x: device y.
  EXPECT_EQ(text, "ICV2450321RcS0BbEDjUFNSE");
}

std::string ReadFixture(const std::string& name) {
  std::ifstream file(JOBCOMPILER_HPGL_FIXTURES + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Files written by another program load, and their lines compile as cutting jobs.
TEST(HpglReaderTest, FilesOfAnotherPlotterProgram) {
  const struct {
    const char* name;
    std::int32_t width, height;
    std::size_t lines;  // of two or more points
  } cases[] = {
      // Line types with pattern lengths; coordinates in user units, which are not scaled.
      {"lt.hp", 13, 13, 4},
      // "PDPA": each PA begins a new polyline, so pen-down moves of one point are dropped.
      {"pw.hpg", 6405, 3005, 0},
      // Labels with control-character terminators: their letters are read as commands.
      {"dt.plt", 5, 14, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = ReadFixture(c.name);
    ASSERT_FALSE(text.empty());
    THPGLGraphic graphic(kStyleCutDrawnLines, 1.0);
    ASSERT_TRUE(graphic.LoadFromText(text));
    EXPECT_EQ(graphic.Width(), c.width);
    EXPECT_EQ(graphic.Height(), c.height);
    std::size_t lines = 0;
    for (const TPoints& polyline : graphic.Polylines()) lines += polyline.size() >= 2;
    EXPECT_EQ(lines, c.lines);

    TJobSettings job;
    job.Style = kStyleCutDrawnLines;
    job.Steps = 1;
    RecordingSink sink;
    std::atomic<bool> cancel{false};
    CompileProgress progress(sink, cancel);
    std::string out;
    EXPECT_EQ(graphic.ToPaths(job, SpeedCodeDevice{}, progress, sink, out),
              c.lines > 0 ? CuttingCompileResult::kCompiled : CuttingCompileResult::kNoPaths);
  }
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

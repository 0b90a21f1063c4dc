/*
 * Compiles small text pictures through CompileRasterBitmap and compares the whole job text, or the
 * part after the start move, with literal strings. The fixture fixes the pixel step, grave mode
 * and board model, so every job starts with the same header. Each test then changes settings such
 * as axis swap, rotation, backlash, adjust test, one-way lines or hand location. Further tests
 * cover the failure results and what they leave in the text and the sink, progress and
 * cancellation through CompileProgress, and that row pixel lists compile to the same text as the
 * same picture.
 */
#include "jobcompiler/raster_compiler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "jobcompiler/points.h"
#include "jobcompiler/tests/picture_fixture.h"
#include "jobcompiler/tests/recording_sink.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::PictureFromText;
using test_support::RecordingSink;
using Rows = std::vector<std::string_view>;

// Board model 5 at the default 25.4 mm/s: the speed code of every raster job here.
constexpr char kRasterHeader[] = "IV1881681G001";

class RasterCompilerTest : public testing::Test {
 protected:
  // One step per pixel, black pixels burn, and board model 5, whose speed code kRasterHeader
  // holds.
  RasterCompilerTest() {
    job_.Steps = 1;
    job_.Grave = true;
    device_.Speed.MainboardModel = 5;
  }

  // Each call builds a fresh picture from the rows, while text_ and the sink are shared across
  // calls. Tests that compile more than once clear text_ themselves.
  RasterCompileResult Compile(const Rows& rows) {
    return CompileRasterBitmap(PictureFromText(rows), job_, device_, progress_, sink_, text_);
  }

  // The job text after the header's start move.
  std::string Lines() const {
    // kRasterHeader holds no E, so the first E found is the one that ends the start move. Without
    // an E the whole text is returned.
    const std::size_t start = text_.find('E');
    return start == std::string::npos ? text_ : text_.substr(start + 1);
  }

  TJobSettings job_;
  RasterDevice device_;
  RecordingSink sink_;
  // Declared before progress_, which is built from sink_ and cancel_; members are constructed in
  // declaration order.
  std::atomic<bool> cancel_{false};
  CompileProgress progress_{sink_, cancel_};
  std::string text_;
};

// Rows "##.." and ".##." give the full text: header, start move up to E, the two lines, then FNSE,
// which closes every job here.
TEST_F(RasterCompilerTest, WorkedExample) {
  ASSERT_EQ(Compile({"##..", ".##."}), RasterCompileResult::kCompiled);
  EXPECT_EQ(text_, "IV1881681G001RS0BEaDbUTaDaFNSE");
}

TEST_F(RasterCompilerTest, PixelStepScalesEveryDistance) {
  job_.Steps = 2;
  ASSERT_EQ(Compile({"....", "##..", ".##."}), RasterCompileResult::kCompiled);
  // The first line lies one row down: 2 steps along the line-step axis.
  EXPECT_EQ(text_, "IV1881681G002RbS0BEbDdUTbDbFNSE");
}

TEST_F(RasterCompilerTest, LineTexts) {
  const struct {
    const char* name;
    Rows rows;
    bool grave;
    std::string lines;
  } cases[] = {
      // With grave clear the one white pixel burns; the row padding never does.
      {"grave clear", {"##.#"}, false, "cDFNSE"},
      // Blank rows between two lines become one skip; the next line has no letter.
      {"skip", {"#.", "..", "..", "#."}, true, "aDaUNRbSEbDFNSE"},
      {"trailing blank rows", {"#", ".", "."}, true, "aDFNSE"},
      {"leading blank rows", {".", ".", "#"}, true, "aDFNSE"},
      // The bounds follow the burnable pixels of each pair of rows.
      {"wide then narrow", {"######", "..##.."}, true, "aDeTcDaFNSE"},
      {"narrow then wide", {"..##..", "######"}, true, "cDbUaTaDeFNSE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that each case starts from an empty job text.
    text_.clear();
    job_.Grave = c.grave;
    ASSERT_EQ(Compile(c.rows), RasterCompileResult::kCompiled);
    EXPECT_EQ(Lines(), c.lines);
  }
}

TEST_F(RasterCompilerTest, StartMoveNamesBothAxes) {
  job_.OffsetX = -300;
  job_.StartX = 40;
  job_.OffsetY = 26;
  // Lzd is L, then 255 + 4 = 259, and B|a is 26, written with the distance letters.
  ASSERT_EQ(Compile({".", "#"}), RasterCompileResult::kCompiled);
  // x = 1 row + offset + start = -259; y = 26.
  EXPECT_EQ(text_, std::string(kRasterHeader) + "LzdS0B|aEaDFNSE");

  text_.clear();
  job_.SwapAxis = true;
  ASSERT_EQ(Compile({".", "#"}), RasterCompileResult::kCompiled);
  // Swapped: the y part comes first and the row lies along y (1 + 26); x = -260.
  EXPECT_EQ(text_, std::string(kRasterHeader) + "B|bS0LzeEaDFNSE");
}

TEST_F(RasterCompilerTest, SwappedAxesUseOtherLetters) {
  job_.SwapAxis = true;
  ASSERT_EQ(Compile({"#.", "..", "#.", ".#"}), RasterCompileResult::kCompiled);
  EXPECT_EQ(Lines(), "aDaUNBaSEbDRbDFNSE");
}

TEST_F(RasterCompilerTest, AdjustTestBurnsForwardAboveAndBackwardBelowTheMiddleRow) {
  device_.AdjustTest = true;
  const Rows rows = {"#.", "#.", "#.", "#."};
  const struct {
    bool grave;
    std::string lines;
  } cases[] = {
      // Lines 1 and 2 are not allowed: nothing burns there.
      {true, "aDaUTbBbTbDFNSE"},
      // With grave clear the disallowed pixels count as white and so burn.
      {false, "bDTaDaBaDaTaDaUFNSE"},
  };
  for (const auto& c : cases) {
    text_.clear();
    job_.Grave = c.grave;
    ASSERT_EQ(Compile(rows), RasterCompileResult::kCompiled);
    EXPECT_EQ(Lines(), c.lines) << (c.grave ? "grave" : "grave clear");
  }
}

TEST_F(RasterCompilerTest, Backlash) {
  const struct {
    const char* name;
    std::int32_t backlash;
    bool adjust_test;
    Rows rows;
    std::string lines;
  } cases[] = {
      // Added to the first switch of every line after the first.
      {"positive", 5, false, {"#.", "#."}, "aDaUTgDFNSE"},
      // Or to the closing distance of a line without a switch.
      {"line without switch", 5, true, {"#.", "#.", "#.", "#."}, "aDaUTgBgTgDFNSE"},
      // Negative: "U" and its size after every line.
      {"negative", -3, false, {"#.", "#."}, "aDaUUcTbDUcFNSE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text_.clear();
    device_.BacklashAmend = c.backlash;
    device_.AdjustTest = c.adjust_test;
    ASSERT_EQ(Compile(c.rows), RasterCompileResult::kCompiled);
    EXPECT_EQ(Lines(), c.lines);
  }
}

TEST_F(RasterCompilerTest, UnidirectionalLinesReturnToTheNextLeftBound) {
  job_.Unidirectional = true;
  ASSERT_EQ(Compile({"#.", "#.", "..", ".#"}), RasterCompileResult::kCompiled);
  EXPECT_EQ(text_.substr(0, 17), "IV1881681G000G001");
  // Back over the whole line to the next left bound (which never passes the right one),
  // the second time before the skip over the blank row.
  EXPECT_EQ(Lines(), "aDaUTbBaDaUTbNRaSEbDFNSE");
}

TEST_F(RasterCompilerTest, RotationExchangesWidthAndHeight) {
  job_.Rotate = 1;
  ASSERT_EQ(Compile({"..#"}), RasterCompileResult::kCompiled);
  // A quarter turn clockwise makes the row a column: the pixel lands in row 2.
  EXPECT_EQ(text_, std::string(kRasterHeader) + "RbS0BEaDFNSE");

  // The end point follows the turned picture too: row 2, one pixel wide.
  text_.clear();
  job_.HandLocate = true;
  ASSERT_EQ(Compile({"..#"}), RasterCompileResult::kCompiled);
  EXPECT_EQ(text_, std::string(kRasterHeader) + "RbNRBS1EaDFNSE");
  // The end point is written back into job_ for hand-located jobs only, as a later test checks.
  EXPECT_EQ((TPoint{job_.EndX, job_.EndY}), (TPoint{2, 1}));
}

TEST_F(RasterCompilerTest, HandLocatedJobsStartWhereTheHeadStandsAndSetTheirEnd) {
  // In every case the start move RcBd is just the offsets 3 and 4. StartX and StartY appear only
  // in the expected end points.
  job_.HandLocate = true;
  job_.OffsetX = 3;
  job_.OffsetY = 4;
  job_.StartX = 100;
  job_.StartY = 200;
  const struct {
    const char* name;
    bool swap_axis;
    bool unidirectional;
    std::int32_t backlash;
    Rows rows;
    std::string text;
    TPoint end;
  } cases[] = {
      {"two lines", false, false, 0, {"#.", "#."}, "RcBdNRBS1EaDaUTbDFNSE", {104, 204}},
      {"swapped", true, false, 0, {"#.", "#."}, "RcBdNBRS1EaDaULbDFNSE", {103, 205}},
      {"unidirectional", false, true, 0, {"#.", "#."}, "RcBdNRBS1EaDaUTbBaDaUFNSE", {104, 206}},
      {"one line, backlash -3", false, false, -3, {"#."}, "RcBdNRBS1EaDaUUcFNSE", {103, 209}},
      {"two lines, backlash 2", false, false, 2, {"#.", "#."}, "RcBdNRBS1EaDaUTdDFNSE", {104, 202}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text_.clear();
    job_.SwapAxis = c.swap_axis;
    job_.Unidirectional = c.unidirectional;
    device_.BacklashAmend = c.backlash;
    ASSERT_EQ(Compile(c.rows), RasterCompileResult::kCompiled);
    // The comparison starts after the header's G001, so it includes the start move.
    const std::size_t code_end = text_.find("G001") + 4;
    EXPECT_EQ(text_.substr(code_end), c.text);
    EXPECT_EQ((TPoint{job_.EndX, job_.EndY}), c.end);
  }
}

TEST_F(RasterCompilerTest, EndPointStaysForJobsThatAreNotHandLocated) {
  job_.EndX = 7;
  job_.EndY = 9;
  ASSERT_EQ(Compile({"#.", "#."}), RasterCompileResult::kCompiled);
  EXPECT_EQ((TPoint{job_.EndX, job_.EndY}), (TPoint{7, 9}));
}

TEST_F(RasterCompilerTest, NothingBurnableFailsAndReportsNoJob) {
  // Set beforehand to show that a failed compile leaves the text untouched.
  text_ = "kept";
  ASSERT_EQ(Compile({"...", "..."}), RasterCompileResult::kNothingToBurn);
  EXPECT_EQ(text_, "kept");
  EXPECT_EQ(sink_.ValuesOf(eskJobFinished), (std::vector<std::intptr_t>{1}));
  // With grave clear only white pixels burn, so an all-black row has nothing to burn either.
  job_.Grave = false;
  ASSERT_EQ(Compile({"###"}), RasterCompileResult::kNothingToBurn);
}

TEST_F(RasterCompilerTest, EmptyPicturesAreRefusedWithoutAReport) {
  JobPicture short_buffer = PictureFromText({"#", "#"});
  // Cut to 4 bytes, which is shorter than the two rows the picture claims.
  short_buffer.Bits.resize(4);
  // The default picture, a zero dimension, a negative height and the short buffer all count as
  // empty. Unlike invalid settings, none of them posts a report or writes text.
  const JobPicture pictures[] = {{},
                                 {0, 5, std::vector<std::uint8_t>(20)},
                                 {5, -1, std::vector<std::uint8_t>(20)},
                                 short_buffer};
  for (const JobPicture& picture : pictures) {
    EXPECT_EQ(CompileRasterBitmap(picture, job_, device_, progress_, sink_, text_),
              RasterCompileResult::kEmptyPicture);
  }
  EXPECT_TRUE(sink_.reports.empty());
  EXPECT_TRUE(text_.empty());
}

TEST_F(RasterCompilerTest, InvalidSettingsAreRefusedAndEndTheCompile) {
  const struct {
    const char* name;
    void (*spoil)(TJobSettings&, RasterDevice&);
  } cases[] = {
      {"pixel step 0", [](TJobSettings& j, RasterDevice&) { j.Steps = 0; }},
      {"negative pixel step", [](TJobSettings& j, RasterDevice&) { j.Steps = -2; }},
      {"turn 4", [](TJobSettings& j, RasterDevice&) { j.Rotate = 4; }},
      {"speed 0", [](TJobSettings& j, RasterDevice&) { j.Speed = 0; }},
      {"resolution 0", [](TJobSettings&, RasterDevice& d) { d.Speed.SystemDPI = 0; }},
      {"board model 7", [](TJobSettings&, RasterDevice& d) { d.Speed.MainboardModel = 7; }},
      {"extent beyond 32 bits", [](TJobSettings& j, RasterDevice&) { j.Steps = 1 << 30; }},
      {"start beyond 32 bits",
       [](TJobSettings& j, RasterDevice&) { j.StartX = j.OffsetX = 1 << 30; }},
  };
  // Each case spoils copies, so job_ and device_ stay valid for the next case. Both 2 × 2^30 steps
  // for the two-pixel extent and 2^30 + 2^30 for the start reach 2^31, past int32.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJobSettings job = job_;
    RasterDevice device = device_;
    c.spoil(job, device);
    // Cleared per case so the list holds only this compile's reports: exactly one job-finished
    // report with value 1.
    sink_.reports.clear();
    EXPECT_EQ(
        CompileRasterBitmap(PictureFromText({"#.", ".#"}), job, device, progress_, sink_, text_),
        RasterCompileResult::kInvalidSettings);
    EXPECT_TRUE(text_.empty());
    EXPECT_EQ(sink_.reports, (std::vector<RecordingSink::Report>{{eskJobFinished, 1}}));
  }
}

TEST_F(RasterCompilerTest, ProgressCountsPreparationAndLinesUpToHundred) {
  job_.Mirror = true;
  job_.Rotate = 2;
  // 150 rows of width 10 with one blank row; mirroring and turning both add preparation work to
  // the count.
  std::vector<std::string_view> rows(150, "#.#.#....#");
  rows[70] = "..........";
  ASSERT_EQ(Compile(rows), RasterCompileResult::kCompiled);
  const std::vector<std::intptr_t> percents = sink_.ValuesOf(eskCompilePercent);
  ASSERT_GE(percents.size(), 3u);
  EXPECT_EQ(percents.front(), 0);
  EXPECT_EQ(percents.back(), 100);
  // The percents rise strictly from 0 to 100, with at least one report in between.
  for (std::size_t i = 1; i < percents.size(); ++i) EXPECT_GT(percents[i], percents[i - 1]);
  // H + H (mirror) + W (quarter turn), the lines counted over the turned height W.
  EXPECT_EQ(progress_.Total(), 150 + 150 + 10);
  EXPECT_EQ(progress_.Done(), progress_.Total());
}

// Cancels the compile when the percent reaches a threshold.
class CancellingSink : public RecordingSink {
 public:
  // Keeps a reference to the test's cancel flag, so the flag must outlive the sink.
  CancellingSink(std::atomic<bool>& cancel, std::intptr_t at) : cancel_(cancel), at_(at) {}
  bool PostStatus(TEngraverStatusKind kind, std::intptr_t value) override {
    // The flag is raised before the report is passed on to RecordingSink.
    if (kind == eskCompilePercent && value >= at_) cancel_ = true;
    return RecordingSink::PostStatus(kind, value);
  }

 private:
  std::atomic<bool>& cancel_;
  std::intptr_t at_;
};

TEST_F(RasterCompilerTest, CancellingStopsBetweenLinesAndLeavesTheTextAsItWas) {
  const std::vector<std::string_view> rows(400, "#..#");
  // Thresholds range from the first percent up to 99, each with and without mirroring.
  for (const std::intptr_t at : {1, 30, 60, 99}) {
    for (bool mirror : {false, true}) {
      std::atomic<bool> cancel{false};
      CancellingSink sink(cancel, at);
      CompileProgress progress(sink, cancel);
      TJobSettings job = job_;
      job.Mirror = mirror;
      text_ = "kept";
      EXPECT_EQ(CompileRasterBitmap(PictureFromText(rows), job, device_, progress, sink, text_),
                RasterCompileResult::kCancelled)
          << at;
      EXPECT_EQ(text_, "kept");
      EXPECT_LT(sink.ValuesOf(eskCompilePercent).back(), 100);
      EXPECT_TRUE(sink.ValuesOf(eskJobFinished).empty());
    }
  }
}

// Width comes from the first row and height from the row count. Each row lists the x of its '#'
// pixels in increasing order, the same pixels PictureFromText makes black.
RowPixelLists ListsFromText(const std::vector<std::string>& rows) {
  RowPixelLists lists{
      static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size()), {}};
  for (const auto& row : rows) {
    auto& pixels = lists.Rows.emplace_back();
    for (std::size_t x = 0; x < row.size(); ++x) {
      if (row[x] == '#') pixels.push_back(static_cast<std::int32_t>(x));
    }
  }
  return lists;
}

TEST_F(RasterCompilerTest, RowListsCompileLikeTheSamePicture) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> side(1, 90);
  std::uniform_int_distribution<int> percent(0, 99);
  for (int round = 0; round < 60; ++round) {
    const int width = side(random);
    const int height = side(random);
    // Density is 0 to 9 percent, so pictures are sparse and sometimes blank. A blank picture with
    // grave set ends as nothing-to-burn on both paths, and the results must still match.
    const int density = percent(random) / 10;
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (auto& row : rows) {
      for (auto& pixel : row) pixel = percent(random) < density ? '#' : '.';
    }
    std::vector<std::string_view> views(rows.begin(), rows.end());
    for (bool grave : {true, false}) {
      for (bool unidirectional : {false, true}) {
        job_.Grave = grave;
        job_.Unidirectional = unidirectional;
        // Separate copies, because a compile can write the end point back into its settings.
        TJobSettings from_picture = job_;
        TJobSettings from_lists = job_;
        std::string picture_text;
        std::string list_text;
        const auto picture_result = CompileRasterBitmap(PictureFromText(views), from_picture,
                                                        device_, progress_, sink_, picture_text);
        progress_.Begin(2 * height);
        const auto list_result = CompileRasterRows(ListsFromText(rows), from_lists, device_,
                                                   progress_, sink_, list_text);
        ASSERT_EQ(picture_result, list_result);
        ASSERT_EQ(picture_text, list_text) << width << " x " << height;
      }
    }
  }
}

TEST_F(RasterCompilerTest, RowListsIgnorePixelsOutsideTheWidthAndNeedEveryRow) {
  // Width 3, height 2. Of -1, 1, 3 and 99 only 1 lies in 0 to 2, so the first row burns one pixel
  // and the second row is empty.
  RowPixelLists lists{3, 2, {{-1, 1, 3, 99}, {}}};
  progress_.Begin(4);
  ASSERT_EQ(CompileRasterRows(lists, job_, device_, progress_, sink_, text_),
            RasterCompileResult::kCompiled);
  EXPECT_EQ(Lines(), "bDFNSE");
  // Done reaches the 4 units begun above.
  EXPECT_EQ(progress_.Done(), 4);

  // A single list for a height of 2 is refused as an empty picture.
  lists.Rows.pop_back();
  EXPECT_EQ(CompileRasterRows(lists, job_, device_, progress_, sink_, text_),
            RasterCompileResult::kEmptyPicture);
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

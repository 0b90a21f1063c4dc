// Jobs prepared against a recording compiler: metafiles banded into its buffer, the
// locate frame drawn into relief pictures, border lines erased, refusals and waits.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engraveplugin/band_layout.h"
#include "engraveplugin/engrave_job_win.h"
#include "engraveplugin/tests/job_fixture_win.h"
#include "imaging/png_codec.h"
#include "jobcompiler/tests/picture_bitmap_win.h"
#include "jobcompiler/tests/picture_fixture.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;
using jobcompiler::test_support::IsBlack;
using jobcompiler::test_support::MonochromeBitmap;
using jobcompiler::test_support::PictureFromText;
using jobcompiler::test_support::PictureToText;
using test_support::ControlCall;
using test_support::JobCompiler;
using test_support::RecordingControl;

// A relief raster job (the laser burns white) with a locate frame `frame` of 1 mm margin.
TEngraverSettings Relief(std::int32_t frame) {
  // Grave false makes the relief kind that gets framed; OutLine is the 1 mm margin around the
  // picture.
  TEngraverSettings s;
  s.Grave = false;
  s.LocateFrame = frame;
  s.OutLine = 1.0;
  return s;
}

// Every row is all '#' or all '.', so the picture is wholly black or wholly white.
JobPicture BlankPicture(std::int32_t w, std::int32_t h, bool black) {
  return PictureFromText(std::vector<std::string_view>(
      static_cast<std::size_t>(h), black ? std::string(w, '#') : std::string(w, '.')));
}

class JobPreparationTest : public testing::Test {
 protected:
  void TearDown() override {
    // Removes every file handed out by File, including files left behind by a failed assertion.
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
  }
  std::wstring File(const std::wstring& stem, const std::wstring& extension) {
    files_.push_back(test_support::TestFileName(stem, extension));
    return files_.back();
  }
  // A page picture rendered at the settings' current step and resolution.
  static EngraveJob PageJob(const JobPicture& picture, const TEngraverSettings& s) {
    EngraveJob job;
    job.WorkBitmap = MonochromeBitmap(picture);
    // Recording the current step and resolution as the rendering's keeps StartJob from treating
    // the page as stale.
    job.Rendered = {CurrentStep(s), s.SystemDPI};
    return job;
  }

  std::vector<std::wstring> files_;
};

// The metafile drawn in bands of a few rows leaves the same picture in the buffer as
// drawn in one band, framed or not, with its height a multiple of the band rows or not.
TEST_F(JobPreparationTest, BandedMetafileLeavesOneFullSizeDrawing) {
  const std::wstring emf = File(L"bands", L".emf");
  ASSERT_TRUE(test_support::WriteEmf(emf, 2540, 1778, test_support::DrawSeal));  // 25.4 × 17.78 mm
  for (const bool framed : {false, true}) {
    for (const bool multiple : {true, false}) {
      // Unframed passes use default settings, so only the framed pass adds a margin.
      TEngraverSettings s = framed ? Relief(2) : TEngraverSettings{};
      s.Steps = 5;               // 200 dpi: a picture of about 200 × 140
      s.OutBoundsLine = framed;  // the unframed job also erases its ring
      EngraveJob job;
      job.FileMode = true;
      job.JobFileName = emf;
      RecordingControl whole = JobCompiler();
      ASSERT_TRUE(MeasureJob(job, TJobFileKind::jfkEMF, {s, whole}));
      ASSERT_TRUE(StartJob(job, true, {s, whole})) << framed;
      // The single-band drawing is the reference that each banded run must match row for row.
      const JobPicture expected = whole.band_picture;
      ASSERT_GT(expected.Height, 20);
      const auto text = PictureToText(expected);
      ASSERT_NE(std::count(text[expected.Height / 2].begin(), text[expected.Height / 2].end(), '#'),
                0);

      // Band rows R dividing the height or not; R = band bytes / row bytes + 1.
      const std::int32_t row_bytes = MetafileBands(expected.Width, expected.Height)->RowBytes;
      std::int32_t rows = 3;
      while ((expected.Height % rows == 0) != multiple) ++rows;
      RecordingControl banded = JobCompiler();
      const JobTargets targets{s, banded, nullptr, std::int64_t{row_bytes} * (rows - 1)};
      ASSERT_TRUE(StartJob(job, true, targets));
      EXPECT_EQ(MetafileBands(expected.Width, expected.Height, targets.BandBytes)->BandRows, rows);
      EXPECT_EQ(PictureToText(banded.band_picture), text)
          << "framed " << framed << ", band rows " << rows;
      // Bands-done reports the whole picture's width and height, not the size of one band.
      const ControlCall* done = banded.Find(spBandsDone);
      ASSERT_NE(done, nullptr);
      EXPECT_EQ(done->Numbers,
                (std::vector<double>{double(expected.Width), double(expected.Height)}));
    }
  }
}

TEST_F(JobPreparationTest, EnhancedMetafileInkIsStretchedToTheJobSize) {
  const std::wstring inked = File(L"ink", L".emf"), blank = File(L"blank", L".emf");
  ASSERT_TRUE(test_support::WriteEmf(inked, 2540, 2540, test_support::DrawSeal));
  ASSERT_TRUE(test_support::WriteEmf(blank, 2540, 2540, [](HDC, int, int) {}));
  TEngraverSettings s;
  s.Steps = 10;  // 100 dpi
  RecordingControl compiler = JobCompiler();
  EngraveJob job;
  job.FileMode = true;
  job.JobFileName = inked;
  ASSERT_TRUE(MeasureJob(job, TJobFileKind::jfkEMF, {s, compiler}));
  EXPECT_EQ(job.JobWidth, 100);
  // For the inked file, EmfDrawRect reaches to within 2 px of the job's width and height.
  EXPECT_NEAR(job.EmfDrawRect.right, job.JobWidth, 2);
  EXPECT_NEAR(job.EmfDrawRect.bottom, job.JobHeight, 2);
  EXPECT_EQ(job.Hint, L"25.4000mm x 25.4000mm");

  job.JobFileName = blank;
  ASSERT_TRUE(MeasureJob(job, TJobFileKind::jfkEMF, {s, compiler}));
  // A drawing with no ink leaves an empty draw rectangle, while the header still gives the job its
  // size.
  EXPECT_EQ(job.EmfDrawRect.right, 0);
  EXPECT_EQ(job.EmfDrawRect.bottom, 0);
  EXPECT_EQ(job.JobWidth, 100);  // blank, at the size the header gives
}

TEST_F(JobPreparationTest, MetafilesWithoutAUsableHeaderAreNotMeasured) {
  const std::wstring wmf = File(L"bad", L".wmf"), emf = File(L"bad", L".emf");
  // The text is long enough for either header but matches neither, so both readers refuse it.
  const char text[] = "not a metafile, but long enough to hold a header of either kind .......";
  ASSERT_TRUE(test_support::WriteBytes(wmf, text, sizeof(text)));
  ASSERT_TRUE(test_support::WriteBytes(emf, text, sizeof(text)));
  TEngraverSettings s;
  RecordingControl compiler = JobCompiler();
  EngraveJob job;
  job.FileMode = true;
  for (const auto& [name, kind] :
       {std::pair{wmf, TJobFileKind::jfkWMF}, std::pair{emf, TJobFileKind::jfkEMF}}) {
    job.JobFileName = name;
    EXPECT_FALSE(MeasureJob(job, kind, {s, compiler}));
    EXPECT_EQ(job.JobWidth, 0);
    // Started anyway, a job of no size is refused before the compiler is asked.
    EXPECT_FALSE(StartJob(job, true, {s, compiler}));
    // No band buffer was requested, which shows the refusal came before any drawing call to the
    // compiler.
    EXPECT_EQ(compiler.Find(spBandBuffer), nullptr);
  }
}

TEST_F(JobPreparationTest, PlaceableMetafileJob) {
  const std::wstring wmf = File(L"seal", L".wmf");
  // 1000 × 500 units at 1000 per inch is 1 × 0.5 in; at step 10 (100 dpi) this gives 100 × 50 px.
  ASSERT_TRUE(
      test_support::WriteWmf(wmf, 1000, 500, 1000, test_support::DrawSeal));  // 1 × 0.5 inch
  TEngraverSettings s;
  s.Steps = 10;
  RecordingControl compiler = JobCompiler();
  EngraveJob job;
  job.FileMode = true;
  job.JobFileName = wmf;
  ASSERT_TRUE(MeasureJob(job, TJobFileKind::jfkWMF, {s, compiler}));
  EXPECT_EQ(job.JobWidth, 100);
  EXPECT_EQ(job.JobHeight, 50);
  ASSERT_TRUE(StartJob(job, true, {s, compiler}));
  const auto text = PictureToText(compiler.band_picture);
  // Row 25 is the middle row: ink at the left edge and near x = 48, blank in between.
  EXPECT_EQ(text[25].substr(0, 3), "###");    // the ring
  EXPECT_EQ(text[25].substr(48, 4), "####");  // the ellipse
  EXPECT_EQ(text[25].substr(15, 5), ".....");
  // No frame: the offset (0, 0) is still sent.
  const ControlCall* offset = compiler.Find(spJobOffset);
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->Numbers, (std::vector<double>{0, 0}));
}

TEST_F(JobPreparationTest, RefusedBandBufferDrawsNothingAndReleasesIt) {
  const std::wstring emf = File(L"refused", L".emf");
  ASSERT_TRUE(test_support::WriteEmf(emf, 1000, 1000, test_support::DrawSeal));
  TEngraverSettings s;
  RecordingControl compiler = JobCompiler();
  // The compiler answers the band-buffer request with no buffer.
  compiler.give_buffer = false;
  EngraveJob job;
  job.FileMode = true;
  job.JobFileName = emf;
  ASSERT_TRUE(MeasureJob(job, TJobFileKind::jfkEMF, {s, compiler}));
  EXPECT_FALSE(StartJob(job, true, {s, compiler}));
  const ControlCall* done = compiler.Find(spBandsDone);
  ASSERT_NE(done, nullptr);
  // Even when refused, bands-done is sent with 0, and it is the very last call.
  EXPECT_EQ(done->Raw, 0);
  EXPECT_EQ(compiler.IndexOf(spBandsDone), static_cast<std::ptrdiff_t>(compiler.calls.size() - 1));
}

TEST_F(JobPreparationTest, JobsWaitWhileTheCompilerCompiles) {
  TEngraverSettings s;
  const JobPicture picture = BlankPicture(16, 8, true);
  RecordingControl busy_for_a_while = JobCompiler();
  // The recording compiler reports compiling for three polls and then goes idle, so the job goes
  // through.
  busy_for_a_while.compiling_polls = 3;
  EngraveJob job = PageJob(picture, s);
  EXPECT_TRUE(StartJob(job, true, {s, busy_for_a_while}));
  EXPECT_EQ(busy_for_a_while.job_picture.Width, 16);
  // Once started, the job no longer holds its bitmap.
  EXPECT_EQ(job.WorkBitmap, nullptr);

  // Still compiling at the time limit: not started, not lost silently.
  RecordingControl busy = JobCompiler();
  // Compiling never ends here, so only the 50 ms limit ends the wait.
  busy.queries[gqCompiling] = 1;
  job = PageJob(picture, s);
  JobTargets targets{s, busy};
  targets.CompilingWaitMs = 50;
  EXPECT_FALSE(StartJob(job, true, targets));
  EXPECT_EQ(busy.Find(spJobBitmap), nullptr);
  // WorkBitmap is cleared on the refused path too, although nothing was handed over.
  EXPECT_EQ(job.WorkBitmap, nullptr);
}

TEST_F(JobPreparationTest, SolidBorderLineIsErasedWhenTheFrameLineIsNotKept) {
  // A white outer ring, a 3-pixel black frame inside it, and a dot in the middle.
  std::vector<std::string> rows(20, std::string(20, '.'));
  for (int y = 1; y < 19; ++y) {
    for (int x = 1; x < 19; ++x) {
      // Rows and columns 1 to 3 and 16 to 18 are black: a 3-pixel ring inside the 1-pixel white
      // edge.
      if (x < 4 || x > 15 || y < 4 || y > 15) rows[y][x] = '#';
    }
  }
  rows[10][10] = '#';
  const std::vector<std::string_view> views(rows.begin(), rows.end());
  for (const bool keep : {true, false}) {
    TEngraverSettings s;
    s.OutBoundsLine = keep;
    RecordingControl compiler = JobCompiler();
    EngraveJob job = PageJob(PictureFromText(views), s);
    ASSERT_TRUE(StartJob(job, true, {s, compiler}));
    const auto sent = PictureToText(compiler.job_picture);
    // (2, 2) and (10, 17) lie on the black ring and survive only with OutBoundsLine; the inner dot
    // always stays.
    EXPECT_EQ(sent[2][2] == '#', keep);
    EXPECT_EQ(sent[17][10] == '#', keep);
    EXPECT_EQ(sent[10][10], '#');
  }
}

TEST_F(JobPreparationTest, CuttingJobTracesItsFrameButDrawsNone) {
  TEngraverSettings s;
  s.Style = 1;
  s.Grave = false;
  s.LocateFrame = 2;
  s.OutLine = 1.0;
  RecordingControl compiler = JobCompiler();
  EngraveJob job = PageJob(BlankPicture(40, 30, false), s);
  ASSERT_TRUE(MeasureJob(job, TJobFileKind::jfkPicture, {s, compiler}));
  TraceLocateFrame(job, {s, compiler});
  // The call with code 202 carries the traced size, here the picture's own 40 × 30.
  const ControlCall* trace = compiler.Find(202);
  ASSERT_NE(trace, nullptr);
  EXPECT_EQ(trace->Numbers, (std::vector<double>{40, 30}));
  ASSERT_TRUE(StartJob(job, true, {s, compiler}));
  EXPECT_EQ(compiler.job_picture.Width, 40);
  EXPECT_EQ(compiler.job_picture.Height, 30);
  // With Style 1 the picture is sent at its own size and no offset is sent, unlike the framed
  // relief jobs.
  EXPECT_EQ(compiler.Find(spJobOffset), nullptr);
}

TEST_F(JobPreparationTest, PlotterJobSendsItsScaleBeforeItsSize) {
  const std::wstring plt = File(L"square", L".plt");
  const char text[] = "IN;PU0,0;PD400,0,400,400,0,400,0,0;";
  ASSERT_TRUE(test_support::WriteBytes(plt, text, sizeof(text) - 1));
  TEngraverSettings s;
  RecordingControl compiler = JobCompiler();
  EngraveJob job;
  job.FileMode = true;
  job.JobFileName = plt;
  // Plotter sizes are set directly instead of measured: 100 px and 5.08 mm on both axes.
  job.JobWidth = job.JobHeight = 100;
  job.JobWidthMm = job.JobHeightMm = 5.08;
  ASSERT_TRUE(StartJob(job, false, {s, compiler}));
  const std::ptrdiff_t scale = compiler.IndexOf(spJobScale), size = compiler.IndexOf(spHPGLSize);
  ASSERT_GE(scale, 0);
  // The scale must reach the compiler before the HPGL size, and the file itself goes last.
  EXPECT_LT(scale, size);
  EXPECT_EQ(compiler.calls[scale].Numbers, (std::vector<double>{1, 1}));
  EXPECT_EQ(compiler.calls[size].Numbers, (std::vector<double>{2.54, 2.54}));
  EXPECT_EQ(compiler.Find(spSendAfterCompile)->Raw, 0);
  EXPECT_EQ(compiler.calls.back().Code, spHPGLFile);

  // A drawing that measured no size is not started.
  RecordingControl unsized = JobCompiler();
  // Zeroing the width alone is enough for the job to be refused before the file is sent.
  job.JobWidth = 0;
  EXPECT_FALSE(StartJob(job, false, {s, unsized}));
  EXPECT_EQ(unsized.Find(spHPGLFile), nullptr);
}

// Every frame shape around a white relief picture: the middle lies inside the shape
// (white, burned), the framed picture's corners outside it (black, left alone); the
// rectangle keeps the whole picture. The pictures are written side by side as a
// contact sheet.
TEST_F(JobPreparationTest, FramedReliefPicturesKeepThePictureInsideTheShape) {
  std::vector<JobPicture> sheet;
  for (std::int32_t frame = 1; frame <= 7; ++frame) {
    TEngraverSettings s = Relief(frame);
    s.Steps = 10;  // 100 dpi: a 1 mm margin is 4 pixels
    RecordingControl compiler = JobCompiler();
    EngraveJob job = PageJob(BlankPicture(60, 40, false), s);
    ASSERT_TRUE(StartJob(job, true, {s, compiler}));
    const JobPicture& framed = compiler.job_picture;
    // 60 × 40 plus a 4 px margin on every side gives 68 × 48.
    ASSERT_EQ(framed.Width, 68) << frame;
    ASSERT_EQ(framed.Height, 48) << frame;
    // (34, 24) is the middle, inside every shape.
    EXPECT_FALSE(IsBlack(framed, 34, 24)) << frame;
    if (frame == 1) {
      // The rectangle (frame 1) keeps the whole picture, so its corners 4 px in stay white.
      for (const auto& [x, y] : {std::pair{4, 4}, {63, 4}, {4, 43}, {63, 43}}) {
        EXPECT_FALSE(IsBlack(framed, x, y)) << x << "," << y;
      }
    } else {
      EXPECT_TRUE(IsBlack(framed, 0, 0)) << frame;
      EXPECT_TRUE(IsBlack(framed, 67, 47)) << frame;
    }
    const ControlCall* offset = compiler.Find(spJobOffset);
    ASSERT_NE(offset, nullptr);
    // The offset is minus the 4 px margin on both axes.
    EXPECT_EQ(offset->Numbers, (std::vector<double>{-4, -4}));
    sheet.push_back(framed);
  }
  imaging::Pixmap png;
  // Seven cells, each 72 px wide: a 68 px picture with a 2 px border on each side; 52 rows = 48 +
  // 4.
  ASSERT_TRUE(imaging::AllocatePixmap(png, 7 * 72, 52, 24));
  for (int y = 0; y < 52; ++y) {
    std::uint8_t* row = png.Row(y);
    for (int x = 0; x < 7 * 72; ++x) {
      const JobPicture& p = sheet[x / 72];
      const int px = x % 72 - 2, py = y - 2;
      const bool inside = px >= 0 && py >= 0 && px < p.Width && py < p.Height;
      // Pixels outside the picture are grey 160, so each cell's edge shows.
      const std::uint8_t value = !inside ? 160 : IsBlack(p, px, py) ? 0 : 255;
      row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = value;
    }
  }
  std::vector<std::uint8_t> bytes;
  // The sheet is written to the test folder to be looked at; its contents are not compared.
  ASSERT_TRUE(imaging::EncodePng(png, imaging::PngOptions{false, 0}, bytes));
  EXPECT_TRUE(test_support::WriteBytes(test_support::TestFolder() + L"engraveplugin_frames.png",
                                       bytes.data(), bytes.size()));
}

}  // namespace
}  // namespace tessaroxa::engraveplugin

/*
 * Tests of CompileWorker through LibraryFixture. Each test sets parameters by their codes, hands
 * over a picture or a file name and runs the compile on the test's own thread. It then inspects
 * the recording sink's reports, the job queue, the fake link and the in-memory files. The tests
 * cover dispatch by style and source, compiles that end without a job and the order of their
 * reports, stops in each phase, compiling into laser-path files and appending to them, and running
 * such files.
 */
#include "jobcompiler/compile_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "jobcompiler/cutting_order.h"
#include "jobcompiler/laser_path_file.h"
#include "jobcompiler/laser_path_jobs.h"
#include "jobcompiler/tests/library_fixture.h"
#include "jobcompiler/tests/picture_fixture.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::LibraryFixture;
using test_support::PictureFromText;
using Report = test_support::RecordingSink::Report;

// Key of the host bitmap the fixture installs; spJobBitmap takes this key as its value.
constexpr std::intptr_t kBitmap = 5;

struct WorkerFixture : LibraryFixture {
  // Two rows of four pixels, with two burned pixels in each row, so that both the raster and the
  // outline style produce a job.
  WorkerFixture() { host.bitmaps[kBitmap] = PictureFromText({"##..", "..##"}); }

  // Hands over the picture and runs its compile here.
  void CompilePicture() {
    // spJobBitmap answers 1 when it accepts the picture; the compile itself runs only in
    // RunCompile.
    ASSERT_EQ(Set(spJobBitmap, kBitmap), 1);
    RunCompile();
  }
  void SetOutputFile(const std::u16string& name) {
    ASSERT_EQ(SetAddress(spEgvOutputFile, name.c_str()), 1);
  }
};

// Combines gtest's base with the fixture, so TEST_F bodies reach Set, link, sink and queue
// directly.
struct CompileWorkerTest : testing::Test, WorkerFixture {};

TEST_F(CompileWorkerTest, CompiledJobIsQueuedWithItsSnapshot) {
  Set(spLaserPower, 40);
  Set(spSendAfterCompile, 1);
  CompilePicture();
  ASSERT_EQ(link.started.size(), 1u);  // sent at once
  // Raster text opens with IV and closes with FNSE; the cutting styles open with ICV instead, as
  // the dispatch test checks.
  EXPECT_TRUE(link.started[0].starts_with("IV"));
  EXPECT_TRUE(link.started[0].ends_with("FNSE"));
  // The link receives the settings snapshot taken at compile time, so power set before the compile
  // travels with the job.
  EXPECT_EQ(link.started_jobs[0].LaserPower, 40);
  EXPECT_FALSE(state.Live.SendAfterCompile);  // applies to one compile
  ASSERT_GE(sink.reports.size(), 3u);
  // Order of a compile's reports: started first, then percent 0, with percent 100 last; other
  // reports may fall between them.
  EXPECT_EQ(sink.reports[0], (Report{eskCompileStarted, 0}));
  EXPECT_EQ(sink.reports[1], (Report{eskCompilePercent, 0}));
  EXPECT_EQ(sink.reports.back(), (Report{eskCompilePercent, 100}));
  // The picture's bits are released once it is compiled.
  EXPECT_TRUE(state.Picture.Bits.empty());
}

TEST_F(CompileWorkerTest, WithoutEngraverNothingIsCompiled) {
  // With no engraver open, the worker posts eskDevice 0 and nothing else, drops the picture and
  // queues nothing.
  link.open = false;
  CompilePicture();
  EXPECT_EQ(sink.reports, (std::vector<Report>{{eskDevice, 0}}));
  EXPECT_TRUE(state.Picture.Bits.empty());
  EXPECT_TRUE(queue.Entries().empty());
}

TEST_F(CompileWorkerTest, StylesAndSourcesDispatch) {
  // Style 1 outlines the picture and style 0 rasters it; the prefix of each entry's text shows
  // which compiler ran.
  Set(spStyle, 1);
  CompilePicture();
  Set(spStyle, 0);
  CompilePicture();
  const auto entries = queue.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].text.starts_with("ICV"));
  EXPECT_TRUE(entries[1].text.starts_with("IV"));

  // A plotter file cut along its lines; a raster one goes to the platform's renderer,
  // which this build lacks: the compile ends without a job and says so.
  files.files[u"a.plt"] = "IN;PU0,0;PD100,0,100,100;";
  const std::u16string name = u"a.plt";
  // Style 2 cuts along the plotter lines and adds a third entry to the queue.
  Set(spStyle, 2);
  sink.reports.clear();
  ASSERT_EQ(SetAddress(spHPGLFile, name.c_str()), 1);
  RunCompile();
  ASSERT_EQ(queue.Entries().size(), 3u);
  EXPECT_TRUE(queue.Entries()[2].text.starts_with("ICV"));
  Set(spStyle, 0);
  sink.reports.clear();
  ASSERT_EQ(SetAddress(spHPGLFile, name.c_str()), 1);
  // The raster plotter compile gives no job: the queue stays at three and eskJobFinished carries
  // kNoJobCompiled, which is 1.
  RunCompile();
  EXPECT_EQ(queue.Entries().size(), 3u);
  EXPECT_EQ(sink.ValuesOf(eskJobFinished), (std::vector<std::intptr_t>{1}));
}

TEST_F(CompileWorkerTest, CompilesWithoutAJobReportOnce) {
  const struct {
    const char* why;
    std::function<void(WorkerFixture&)> arrange;
  } cases[] = {
      {"nothing to burn",
       [](WorkerFixture& t) {
         t.host.bitmaps[kBitmap] = PictureFromText({"....", "...."});
       }},
      {"no outline",
       [](WorkerFixture& t) {
         t.Set(spStyle, 1);
         t.host.bitmaps[kBitmap] = PictureFromText({"....", "...."});
       }},
      {"pixel step 0", [](WorkerFixture& t) { t.Set(spSteps, 0); }},
      {"missing plotter file",
       [](WorkerFixture& t) {
         t.state.Live.SourceKind = kSourceHpglFile;
         t.state.HpglFileName = u"none.plt";
       }},
      {"unreadable plotter file",
       [](WorkerFixture& t) {
         t.files.files[u"bad.plt"] = "\x01\x02";
         t.state.Live.SourceKind = kSourceHpglFile;
         t.state.HpglFileName = u"bad.plt";
       }},
  };
  for (const auto& c : cases) {
    // A fresh fixture per case, so one case's reports and queue cannot leak into the next.
    WorkerFixture t;
    c.arrange(t);
    if (t.state.Live.SourceKind == kSourceHpglFile) {
      // Setting the source through the state fields bypasses the setter, so the compile is started
      // on the link by hand before it runs.
      ASSERT_TRUE(t.link.StartCompile());
      t.RunCompile();
    } else {
      t.CompilePicture();
    }
    // Exactly one eskJobFinished of 1 and one eskNoJob per case: a failed compile is never
    // reported twice.
    EXPECT_EQ(t.sink.ValuesOf(eskJobFinished), (std::vector<std::intptr_t>{1})) << c.why;
    EXPECT_EQ(t.sink.ValuesOf(eskNoJob).size(), 1u) << c.why;
    EXPECT_TRUE(t.queue.Entries().empty()) << c.why;
  }
}

// A polyline across a drawing a million pixels wide and back, rows times: a million
// path points a row.
std::string ZigzagPlot(int rows) {
  // Each row adds one PD point, alternating between x 1000000 and x 0, with y the row number; the
  // last point closes the command. For 2 rows this gives "IN;PU0,0;PD1000000,1,0,2;".
  std::string text = "IN;PU0,0;PD";
  for (int row = 0; row < rows; ++row) {
    text +=
        (row % 2 == 0 ? "1000000," : "0,") + std::to_string(row + 1) + (row + 1 < rows ? "," : ";");
  }
  return text;
}

// Plotter files that give no job, in both styles: the reason first, once, then the
// older report of a compile without a job, once; nothing is queued.
TEST_F(CompileWorkerTest, PlotterFilesWithoutAJobSayWhyOnce) {
  const struct {
    const char* why;
    std::string file;
    std::intptr_t reason;
  } cases[] = {
      {"empty", "", njrPlotterFile},
      {"junk", std::string("\x89PNG\r\n\x1a\n\0\0junk", 14), njrPlotterFile},
      {"bare commands", "IN;SP1;PU;PD;PA;LT;PW;SP;", njrPlotterFile},
      {"one point", "IN;PU5,5;", njrPlotterFile},
      {"coordinate overflow", "IN;PU0,0;PD99999999999999999999,0;", njrPlotterFile},
      {"beyond the largest drawing", "IN;PU0,0;PD2000000000,0;", njrPlotterFile},
      {"more points than a job holds", ZigzagPlot(40), njrTooLarge},
  };
  for (const auto& c : cases) {
    for (const std::int32_t style : {kStyleRaster, kStyleCutDrawnLines}) {
      if (c.reason == njrTooLarge && style == kStyleRaster) continue;
      WorkerFixture t;
      t.files.files[u"bad.plt"] = c.file;
      const std::u16string name = u"bad.plt";
      t.Set(spStyle, style);
      ASSERT_EQ(t.SetAddress(spHPGLFile, name.c_str()), 1);
      t.RunCompile();
      const std::string why = std::string(c.why) + " style " + std::to_string(style);
      EXPECT_EQ(t.sink.ValuesOf(eskNoJob), (std::vector<std::intptr_t>{c.reason})) << why;
      EXPECT_EQ(t.sink.ValuesOf(eskJobFinished), (std::vector<std::intptr_t>{1})) << why;
      // Comparing the found positions checks the order: the reason is posted before eskJobFinished
      // 1.
      const auto reason_at =
          std::find(t.sink.reports.begin(), t.sink.reports.end(), Report{eskNoJob, c.reason});
      const auto finished_at =
          std::find(t.sink.reports.begin(), t.sink.reports.end(), Report{eskJobFinished, 1});
      EXPECT_LT(reason_at, finished_at) << why;
      EXPECT_TRUE(t.queue.Entries().empty()) << why;
    }
  }
}

TEST_F(CompileWorkerTest, CancelledCompileQueuesNothing) {
  // Cancelled when its first percent is reported, as spClearJobs would.
  struct CancellingSink : test_support::RecordingSink {
    bool PostStatus(TEngraverStatusKind kind, std::intptr_t value) override {
      // Clearing the queue inside the percent report stops the compile that is posting it, before
      // any job is queued.
      if (kind == eskCompilePercent) queue->ClearJobs();
      return RecordingSink::PostStatus(kind, value);
    }
    JobQueue* queue = nullptr;
  } cancelling;
  cancelling.queue = &queue;
  // A second worker bound to the cancelling sink; the fixture's own sink still receives the
  // queue's eskStopped.
  CompileWorker cancelled(state, queue, link, link, cancelling, {files, {}});
  state.Picture = PictureFromText({"##..", "..##"});
  state.Live.SourceKind = kSourceJobPicture;
  ASSERT_TRUE(link.StartCompile());
  cancelled.RunCompile();
  EXPECT_TRUE(queue.Entries().empty());
  // A cancelled picture compile posts no eskJobFinished at all.
  EXPECT_TRUE(cancelling.ValuesOf(eskJobFinished).empty());
  EXPECT_EQ(sink.ValuesOf(eskStopped), (std::vector<std::intptr_t>{0}));  // the queue reports it

  // A cancelled plotter-file compile does report the missing job.
  files.files[u"a.plt"] = "IN;PU0,0;PD100,0,100,100;";
  state.Live.SourceKind = kSourceHpglFile;
  state.Live.Style = kStyleCutDrawnLines;
  state.HpglFileName = u"a.plt";
  cancelling.reports.clear();
  // link.cancel is cleared so the second compile is not stopped before it begins; the sink stops
  // it again at its first percent.
  link.cancel = false;
  cancelled.RunCompile();
  EXPECT_TRUE(queue.Entries().empty());
  EXPECT_EQ(cancelling.ValuesOf(eskJobFinished), (std::vector<std::intptr_t>{1}));
  // Stopped, not failed: nothing to explain.
  EXPECT_EQ(cancelling.ValuesOf(eskNoJob), (std::vector<std::intptr_t>{njrCancelled}));
}

// A stop that comes as the plotter file's paths are made (percent 0), or once they are
// all made and the joining, ordering and writing are left (percent 100), or before the
// compile thread has even begun: nothing is queued, and the compile ends as stopped.
TEST_F(CompileWorkerTest, StopReachesAPlotterCompileInEveryPhase) {
  struct StoppingSink : test_support::RecordingSink {
    bool PostStatus(TEngraverStatusKind kind, std::intptr_t value) override {
      if (kind == eskCompilePercent && value == stop_at) queue->ClearJobs();
      return RecordingSink::PostStatus(kind, value);
    }
    JobQueue* queue = nullptr;
    std::intptr_t stop_at = -1;
  };
  std::string plot = "IN;";
  // 300 short separate strokes with coordinates up to 202, enough paths for the joining and
  // ordering steps to have work to do.
  for (int i = 0; i < 300; ++i) {
    plot += "PU" + std::to_string(i * 7 % 200) + "," + std::to_string(i * 13 % 200) + ";PD" +
            std::to_string(i * 7 % 200 + 3) + "," + std::to_string(i * 13 % 200 + 1) + ";";
  }
  for (const std::intptr_t stop_at : {std::intptr_t{0}, std::intptr_t{100}, std::intptr_t{-1}}) {
    WorkerFixture t;
    t.files.files[u"many.plt"] = plot;
    t.Set(spStyle, kStyleCutDrawnLines);
    // Inside-first ordering and a 0.5 join gap give the steps that follow percent 100 something to
    // do.
    t.Set(spCuttingOrder, kOrderInsideFirst);
    const double gap = 0.5;
    t.SetAddress(spCuttingJoinGap, &gap);
    StoppingSink stopping;
    stopping.queue = &t.queue;
    stopping.stop_at = stop_at;
    CompileWorker worker(t.state, t.queue, t.link, t.link, stopping, {t.files, {}});
    const std::u16string name = u"many.plt";
    ASSERT_EQ(t.SetAddress(spHPGLFile, name.c_str()), 1);
    // With stop_at -1 the sink matches no percent and never clears; this clear before RunCompile
    // is the only stop.
    if (stop_at < 0) t.queue.ClearJobs();  // between the start and the thread's waking
    worker.RunCompile();
    EXPECT_TRUE(t.queue.Entries().empty()) << stop_at;
    EXPECT_EQ(stopping.ValuesOf(eskNoJob), (std::vector<std::intptr_t>{njrCancelled})) << stop_at;
  }
}

TEST_F(CompileWorkerTest, CompileToFileWritesInsteadOfQueuing) {
  // With an output name set, the compile writes a laser-path file instead of queuing a job, and
  // eskFileWritten carries the address of the name.
  SetOutputFile(u"job.egv");
  CompilePicture();
  EXPECT_TRUE(queue.Entries().empty());
  const std::string& file = files.files[u"job.egv"];
  const auto points = ParseLaserPathHeader(file);
  ASSERT_TRUE(points);
  EXPECT_TRUE(LaserPathText(file, *points).starts_with("IV"));
  const auto written = sink.ValuesOf(eskFileWritten);
  ASSERT_EQ(written.size(), 1u);
  // The posted value is read back as a pointer to the UTF-16 name.
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(written[0])), u"job.egv");
  // The name served one compile: the next is queued.
  EXPECT_TRUE(state.EgvOutputFileName.empty());
  CompilePicture();
  EXPECT_EQ(queue.Entries().size(), 1u);
}

TEST_F(CompileWorkerTest, AppendingTwoJobsKeepsFirstStartAndSecondEnd) {
  // Compiler mode 1 appends each compile to the existing output file.
  Set(spCompilerMode, 1);
  Set(spHandLocate, 1);  // hand-located jobs end where their text leaves the head
  state.Live.StartX = 100, state.Live.StartY = 200;
  SetOutputFile(u"two.egv");
  CompilePicture();
  const auto first = *ParseLaserPathHeader(files.files[u"two.egv"]);
  state.Live.StartX = 500, state.Live.StartY = 700;
  host.bitmaps[kBitmap] = PictureFromText({"###.", "...."});
  SetOutputFile(u"two.egv");
  CompilePicture();
  const std::string& file = files.files[u"two.egv"];
  const auto joined = ParseLaserPathHeader(file);
  ASSERT_TRUE(joined);
  // The joined file keeps the first job's start and takes the second job's end, and an '@' appears
  // in the joined text.
  EXPECT_EQ(joined->Start, first.Start);
  EXPECT_NE(joined->End, first.End);
  EXPECT_NE(LaserPathText(file, *joined).find('@'), std::string::npos);
  EXPECT_EQ(sink.ValuesOf(eskFileWritten).size(), 2u);
}

TEST_F(CompileWorkerTest, AppendModeStartsAnEmptyOrMissingFileAfresh) {
  files.files[u"empty.egv"] = "";
  Set(spCompilerMode, 1);
  // An empty existing file and a missing one are both written as a single job, without '@'.
  for (const std::u16string name : {u"empty.egv", u"new.egv"}) {
    SetOutputFile(name);
    CompilePicture();
    const auto points = ParseLaserPathHeader(files.files[name]);
    ASSERT_TRUE(points);
    EXPECT_EQ(LaserPathText(files.files[name], *points).find('@'), std::string::npos);
  }
}

TEST_F(CompileWorkerTest, FilesThatCannotBeWrittenOrExtendedReportNoJob) {
  const struct {
    const char* why;
    bool compiler_mode, fail_writes;
    std::string existing;
  } cases[] = {
      {"write fails", false, true, ""},
      {"foreign file in append mode", true, false, "IN;PU0,0;PD1,1;"},
      {"fields no numbers in append mode", true, false,
       std::string(kLaserPathHeader) + "%0%zero%0%0%IVaFNSE"},
  };
  for (const auto& c : cases) {
    WorkerFixture t;
    // fail_writes makes every write to the in-memory files fail.
    t.files.fail_writes = c.fail_writes;
    if (!c.existing.empty()) t.files.files[u"out.egv"] = c.existing;
    t.Set(spCompilerMode, c.compiler_mode ? 1 : 0);
    t.SetOutputFile(u"out.egv");
    t.CompilePicture();
    EXPECT_TRUE(t.sink.ValuesOf(eskFileWritten).empty()) << c.why;
    EXPECT_EQ(t.sink.ValuesOf(eskJobFinished), (std::vector<std::intptr_t>{1})) << c.why;
    EXPECT_EQ(t.sink.ValuesOf(eskNoJob), (std::vector<std::intptr_t>{njrNotWritten})) << c.why;
    EXPECT_TRUE(t.queue.Entries().empty()) << c.why;
    if (!c.existing.empty()) {
      // A refused append leaves the existing file exactly as it was.
      EXPECT_EQ(t.files.files[u"out.egv"], c.existing) << c.why;
    }
    // The thread is ready for the next compile.
    t.CompilePicture();
    EXPECT_EQ(t.queue.Entries().size(), 1u) << c.why;
  }
}

TEST_F(CompileWorkerTest, RunningAFileQueuesItsText) {
  // The file holds the text IVabcFNSE, start point 40,50 and end point 60,70; running it queues
  // that text with those points.
  files.files[u"run.egv"] = BuildLaserPathFile("IVabcFNSE", {40, 50}, {60, 70});
  const std::u16string name = u"run.egv";
  // An engrave count of 0 runs the job once, as EngraveCount 1 on the queued job shows.
  Set(spEngraveCount, 0);
  EXPECT_EQ(SetAddress(spRunEgvFile, name.c_str()), 1);
  // The origin was unset: the head went to 0.1016 mm (4 steps) from home first.
  ASSERT_EQ(link.commands.size(), 1u);
  EXPECT_TRUE(link.commands[0].starts_with("IPP"));
  EXPECT_EQ(state.Origin, kLaserPathDefaultOrigin);
  const auto entries = queue.Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "IVabcFNSE");
  EXPECT_EQ(entries[0].job.StartX, 40);
  EXPECT_EQ(entries[0].job.EndY, 70);
  EXPECT_EQ(entries[0].job.EngraveCount, 1);
}

TEST_F(CompileWorkerTest, FileWhosePointFieldsAreNoNumbersRunsFromAndToZero) {
  // After the header come start x 12, start y "zero", end x "3e" and an empty end y; only 12 reads
  // as a number, and the rest become 0.
  files.files[u"points.egv"] = std::string(kLaserPathHeader) + "%12%zero%3e%%IVaFNSE";
  const std::u16string name = u"points.egv";
  EXPECT_EQ(SetAddress(spRunEgvFile, name.c_str()), 1);
  const auto entries = queue.Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "IVaFNSE");
  EXPECT_EQ(entries[0].job.StartX, 12);
  EXPECT_EQ(entries[0].job.StartY, 0);
  EXPECT_EQ(entries[0].job.EndX, 0);
  EXPECT_EQ(entries[0].job.EndY, 0);
}

TEST_F(CompileWorkerTest, ForeignOrEmptyFilesAreRefusedBeforeAnythingIsSent) {
  files.files[u"plot.egv"] = "IN;PU0,0;PD100,0;";
  files.files[u"random.egv"] = std::string("\x8f\x00%%%%%\x13garbage", 15);
  files.files[u"empty.egv"] = "";
  files.files[u"header-only.egv"] = std::string(kLaserPathHeader);
  files.files[u"no-text.egv"] = BuildLaserPathFile("", {0, 0}, {0, 0});
  for (const std::u16string name : {u"plot.egv", u"random.egv", u"empty.egv", u"header-only.egv",
                                    u"no-text.egv", u"missing.egv", u""}) {
    // Seven names plus the null address below make the eight refusals that are counted.
    EXPECT_EQ(SetAddress(spRunEgvFile, name.c_str()), 0);
  }
  EXPECT_EQ(Set(spRunEgvFile, 0), 0);
  // Each refusal says why once, and none is the end of a job.
  EXPECT_EQ(sink.ValuesOf(eskNoJob), std::vector<std::intptr_t>(8, njrLaserPathFile));
  EXPECT_TRUE(sink.ValuesOf(eskJobFinished).empty());
  // Each refusal comes before any command, so the head does not move and nothing is started.
  EXPECT_TRUE(link.commands.empty());
  EXPECT_TRUE(link.started.empty());
  EXPECT_TRUE(queue.Entries().empty());
}

TEST_F(CompileWorkerTest, FileJobRunsAsTheSameText) {
  // The first run sends the picture directly; the second compiles it into a file and runs that
  // file, and the two sent texts must match byte for byte.
  const double origin[2] = {2.0, 3.0};
  SetAddress(spMoveToOrigin, origin);
  Set(spSendAfterCompile, 1);
  CompilePicture();
  ASSERT_EQ(link.started.size(), 1u);
  const std::string sent = link.started[0];
  // Marks the link's job as done and forgets the first start, so the file's job can start at once
  // and be counted on its own.
  link.job_busy = false;
  link.started.clear();

  Set(spSendAfterCompile, 0);
  SetOutputFile(u"same.egv");
  CompilePicture();
  Set(spSendAfterCompile, 1);
  const std::u16string name = u"same.egv";
  ASSERT_EQ(SetAddress(spRunEgvFile, name.c_str()), 1);
  ASSERT_EQ(link.started.size(), 1u);
  EXPECT_EQ(link.started[0], sent);
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

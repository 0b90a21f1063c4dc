// Jobs started by the plug-in against the job compiler library with the stand-in
// engraver beside it. Every call also reaches the compiler's core wired over fakes, so
// the text the engraver receives is compared with the core's text for the very picture
// the plug-in prepared. Every wait serves this thread's messages and has a time limit.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engraveplugin/burnplug.h"
#include "engraveplugin/engrave_dialog_win.h"
#include "engraveplugin/engrave_form_win.h"
#include "engraveplugin/engrave_job_win.h"
#include "engraveplugin/hardware_form_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/plugin_state_win.h"
#include "engraveplugin/settings_push.h"
#include "engraveplugin/tests/dialog_fixture_win.h"
#include "engraveplugin/tests/job_fixture_win.h"
#include "engraveplugin/tests/settings_source_fixture.h"
#include "framework/dialogs_win.h"
#include "framework/module_win.h"
#include "imaging/pixvane.h"
#include "jobcompiler/cmdforge.h"
#include "jobcompiler/laser_path_file.h"
#include "jobcompiler/status_report.h"
#include "jobcompiler/tests/library_fixture.h"
#include "jobcompiler/tests/picture_bitmap_win.h"
#include "jobcompiler/tests/picture_fixture.h"
#include "portwire/tests/stand_in_host_win.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;
using jobcompiler::test_support::Padded;

// Upper limit for every WaitUntil; the host window's messages are served while a condition is
// polled.
constexpr DWORD kWaitMs = 20000;

// A 14 × 8 ring, used as the page and picture job throughout.
const std::vector<std::string_view> kSeal = {
    "....######....", "..##......##..", ".#...####...#.", "#...#....#...#",
    "#...#....#...#", ".#...####...#.", "..##......##..", "....######....",
};

// Cmdforge, and beside it the compiler's core over fakes that compiles each job the
// plug-in hands over at once.
class TeeCompiler : public jobcompiler::ControlSurface {
 public:
  // Each code goes first to the real library and then to the reference core, and the real answer
  // is returned, so the plug-in sees only the real compiler.
  std::intptr_t Set(std::int32_t code, std::intptr_t value) override {
    if (code == spJobBitmap) {
      // The bitmap is read before either side gets it; the core's host then holds a copy under the
      // same handle value.
      if (auto picture = ReadJobBitmap(reinterpret_cast<HBITMAP>(value))) {
        last_picture = *picture;
        reference.host.bitmaps[value] = std::move(*picture);
      }
    }
    // On a nonzero bands-done, the real buffer's bytes are copied into the core's buffer first, so
    // both compile the same banded drawing.
    if (code == spBandsDone && value != 0 && real_buffer_ != nullptr) {
      std::memcpy(reference_buffer_, real_buffer_, buffer_bytes_);
    }
    const std::intptr_t answer = real_.Set(code, value);
    const std::intptr_t reference_answer = reference.Set(code, value);
    if (code == spBandBuffer && value != 0) {
      // For a band-buffer request, the value points at the width and height, and each side's
      // answer is its buffer.
      const auto* size = reinterpret_cast<const std::int32_t*>(value);
      real_buffer_ = reinterpret_cast<std::uint8_t*>(answer);
      reference_buffer_ = reinterpret_cast<std::uint8_t*>(reference_answer);
      buffer_bytes_ = RowStride(size[0]) * static_cast<std::size_t>(size[1]);
      // If either side gave no buffer, later copies are skipped.
      if (real_buffer_ == nullptr || reference_buffer_ == nullptr) real_buffer_ = nullptr;
    }
    const bool job = code == spJobBitmap || code == spBandsDone || code == spHPGLFile;
    // The core compiles the job at once, and only a job it accepted.
    if (job && reference_answer != 0) reference.RunCompile();
    codes.push_back(code);
    return answer;
  }
  // Queries are answered by the real library alone.
  std::intptr_t Get(std::int32_t code) override { return real_.Get(code); }

  // The core's text of the last job it compiled.
  std::string ReferenceJob() const {
    // Empty until the core has started a job.
    return reference.link.started.empty() ? std::string() : reference.link.started.back();
  }

  jobcompiler::test_support::LibraryFixture reference;
  std::vector<std::int32_t> codes;
  JobPicture last_picture;  // the last bitmap handed over

 private:
  CmdforgeExports real_;
  std::uint8_t* real_buffer_ = nullptr;
  std::uint8_t* reference_buffer_ = nullptr;
  std::size_t buffer_bytes_ = 0;
};

// The host: renders a page picture on request and collects the compiler's reports.
struct Host {
  HWND window = nullptr;
  std::vector<LPARAM> render_requests;
  JobPicture rendering;
  std::vector<std::pair<WPARAM, LPARAM>> reports;
};
// Lets HostProc, which receives no pointer of its own, reach the fixture's host.
Host* g_host = nullptr;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_RENDER_FOR_ENGRAVE && g_host != nullptr) {
    // Records lparam and writes a fresh bitmap of `rendering` through the HBITMAP pointer passed
    // in wparam.
    g_host->render_requests.push_back(lparam);
    *reinterpret_cast<HBITMAP*>(wparam) =
        jobcompiler::test_support::MonochromeBitmap(g_host->rendering);
    return 0;
  }
  if (message == WM_ENGRAVER_STATUS && g_host != nullptr) {
    // Keeps each status report as a (kind, value) pair for Seen.
    g_host->reports.emplace_back(wparam, lparam);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

class JobStartEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    // Only engraver 0 is attached, and Received(0) is what it got.
    ASSERT_TRUE(jobcompiler::test_support::AttachOnlyEngraverZero());
    host_.window = jobcompiler::test_support::CreateHostWindow();
    ASSERT_NE(host_.window, nullptr);
    // The window procedure is replaced so that render requests and status reports reach HostProc.
    SetWindowLongPtrW(host_.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostProc));
    g_host = &host_;
    settings_.HandLocate = false;
    settings_.Steps = 1;
    // The host window is given first, then SetUp waits for the ready report with value 1; settings
    // and origin follow, and SetUp ends with the link idle.
    compiler_.Set(spHostWindow, reinterpret_cast<std::intptr_t>(host_.window));
    ASSERT_TRUE(WaitUntil([&] { return Seen(eskReady, 1); }));
    PushSettings(settings_, compiler_);
    ApplyOrigin(settings_, compiler_);
    ASSERT_TRUE(WaitUntil([&] { return LinkIdle(); }));
  }
  void TearDown() override {
    framework::SetDialogService({});
    // The library is finalized while the window exists and g_host is still set, so reports sent
    // meanwhile still land in host_.
    FinalizeCmdforge();
    g_host = nullptr;
    DestroyWindow(host_.window);
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
  }

  template <typename Condition>
  bool WaitUntil(Condition condition) {
    // Between checks, the host window's pending messages are dispatched so the library's posted
    // work and reports can run.
    return jobcompiler::test_support::PumpUntil(condition, kWaitMs, [&] {
      jobcompiler::test_support::PumpMessages(host_.window, [](const MSG&) { return false; });
    });
  }
  bool Seen(WPARAM kind, LPARAM value) const {
    return std::find(host_.reports.begin(), host_.reports.end(), std::pair(kind, value)) !=
           host_.reports.end();
  }
  bool LinkIdle() {
    // Idle means not compiling, not running a job, not busy with a command and not transferring.
    return GetSystemParams(gqCompiling) == 0 && GetSystemParams(gqJobRunning) == 0 &&
           GetSystemParams(gqCommandBusy) == 0 && GetSystemParams(gqTransferring) == 0;
  }
  // Jobs go to the tee compiler and report to the host window.
  JobTargets Targets() { return {settings_, compiler_, host_.window}; }
  std::wstring File(const std::wstring& stem, const std::wstring& extension) {
    files_.push_back(test_support::TestFileName(stem, extension));
    return files_.back();
  }
  EngraveJob PageJob() {
    EngraveJob job;
    job.WorkBitmap = jobcompiler::test_support::MonochromeBitmap(
        jobcompiler::test_support::PictureFromText(kSeal));
    // Marked as rendered at the current step and dpi, so no new rendering is asked for.
    job.Rendered = {CurrentStep(settings_), settings_.SystemDPI};
    return job;
  }
  EngraveJob FileJob(const std::wstring& name, TJobFileKind kind) {
    EngraveJob job;
    job.FileMode = true;
    job.JobFileName = name;
    // A failed measure marks the test failed but still returns the job, so later checks report as
    // well.
    EXPECT_TRUE(MeasureJob(job, kind, Targets()));
    return job;
  }

  // Starts the job and checks that the engraver received the core's text for it.
  void ExpectSentAsTheCoreCompilesIt(EngraveJob& job) {
    // The earlier received text is kept, so only the job's own bytes, right after it, are
    // compared.
    const std::string before = jobcompiler::test_support::Received(0);
    ASSERT_TRUE(StartJob(job, true, Targets()));
    // The tee compiles in the same call, so the core's text is ready as soon as StartJob returns.
    const std::string expected = Padded(compiler_.ReferenceJob());
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(WaitUntil([&] {
      // The wait ends only when the length has grown and the link is idle.
      return jobcompiler::test_support::Received(0).size() >= before.size() + expected.size() &&
             LinkIdle();
    }));
    EXPECT_EQ(jobcompiler::test_support::Received(0).substr(before.size(), expected.size()),
              expected);
  }

  Host host_;
  TEngraverSettings settings_;
  TeeCompiler compiler_;
  std::vector<std::wstring> files_;
};

TEST_F(JobStartEndToEndTest, PageJobs) {
  EngraveJob plain = PageJob();
  ExpectSentAsTheCoreCompilesIt(plain);
  // Relief with an ellipse frame: the prepared picture is larger by the margin.
  settings_.Grave = false;
  settings_.LocateFrame = 2;
  settings_.OutLine = 0.2;
  PushSettings(settings_, compiler_);
  EngraveJob relief = PageJob();
  ExpectSentAsTheCoreCompilesIt(relief);
  // 0.2 mm at 1000 dpi, step 1, is 7.9 px, rounded to 8 on each side: 14 + 16 = 30.
  EXPECT_EQ(compiler_.last_picture.Width, 14 + 2 * 8);
}

TEST_F(JobStartEndToEndTest, PictureAndMetafileJobs) {
  EngraveJob picture = PageJob();
  // FileMode with a ready bitmap makes a picture-file job of the same seal.
  picture.FileMode = true;
  ExpectSentAsTheCoreCompilesIt(picture);

  settings_.Steps = 20;  // 50 dpi keeps the jobs small
  PushSettings(settings_, compiler_);
  const std::wstring wmf = File(L"e2e", L".wmf"), emf = File(L"e2e", L".emf");
  // 1000 × 600 units at 1000 per inch and 2540 × 1524 in 0.01 mm are both 1 × 0.6 in: 50 × 30 px
  // at 50 dpi.
  ASSERT_TRUE(test_support::WriteWmf(wmf, 1000, 600, 1000, test_support::DrawSeal));
  ASSERT_TRUE(test_support::WriteEmf(emf, 2540, 1524, test_support::DrawSeal));
  EngraveJob wmf_job = FileJob(wmf, TJobFileKind::jfkWMF);
  ExpectSentAsTheCoreCompilesIt(wmf_job);
  EngraveJob emf_job = FileJob(emf, TJobFileKind::jfkEMF);
  ExpectSentAsTheCoreCompilesIt(emf_job);
}

TEST_F(JobStartEndToEndTest, PlotterJob) {
  const std::wstring plt = File(L"e2e", L".plt");
  const std::string text = "IN;PU0,0;PD400,0,400,400,0,400,0,0;PU100,100;PD300,300;";
  ASSERT_TRUE(test_support::WriteBytes(plt, text.data(), text.size()));
  // The core reads files from its own file store, so it is given the same text under the same
  // path.
  compiler_.reference.files.files[std::u16string(plt.begin(), plt.end())] = text;
  settings_.Style = kStyleCutDrawnLines;
  settings_.OutBoundsLine = true;
  PushSettings(settings_, compiler_);
  EngraveJob job = FileJob(plt, TJobFileKind::jfkHPGL);
  ASSERT_GT(job.JobWidth, 0);
  ExpectSentAsTheCoreCompilesIt(job);
  EXPECT_TRUE(compiler_.ReferenceJob().starts_with("ICV"));
  const auto scale = std::find(compiler_.codes.begin(), compiler_.codes.end(), spJobScale);
  // codes holds every Set code in order, which shows the scale comes before the HPGL size.
  EXPECT_LT(scale, std::find(compiler_.codes.begin(), compiler_.codes.end(), spHPGLSize));
}

TEST_F(JobStartEndToEndTest, EngraveToFileWritesTheLaserPathFileAndSendsNothing) {
  // With CompilerMode off, the job is written to the file chosen in a save question.
  settings_.EngraveToFile = true;
  settings_.CompilerMode = false;
  PushSettings(settings_, compiler_);
  const std::wstring egv = File(L"e2e", L".egv");
  std::wstring title;
  // The save question is answered with the test's path, and its title is kept.
  framework::SetDialogService([&](framework::TCommonDialog& dialog, HWND) {
    auto& save = static_cast<framework::TSaveDialog&>(dialog);
    title = save.title;
    save.fileName = egv;
    return true;
  });
  const std::string before = jobcompiler::test_support::Received(0);
  EngraveJob job = PageJob();
  // The question's title comes from form text 7, so the job carries 80 texts.
  job.FormTexts.assign(80, L"");
  job.FormTexts[7] = L"Write the job";
  ASSERT_TRUE(StartJob(job, true, Targets()));
  EXPECT_EQ(title, L"Write the job");
  ASSERT_TRUE(WaitUntil([&] { return test_support::FileExistsForTest(egv) && LinkIdle(); }));
  // The engraver received nothing new.
  EXPECT_EQ(jobcompiler::test_support::Received(0), before);

  // A cancelled question sends nothing at all.
  framework::SetDialogService([](framework::TCommonDialog&, HWND) { return false; });
  // Cleared so that any Set code after the cancelled question would show.
  compiler_.codes.clear();
  job = PageJob();
  EXPECT_FALSE(StartJob(job, true, Targets()));
  EXPECT_TRUE(compiler_.codes.empty());
  // Releases whatever bitmap the refused job still holds.
  DeleteObject(job.WorkBitmap);
}

TEST_F(JobStartEndToEndTest, StepChangeAsksTheHostForANewRendering) {
  host_.rendering = jobcompiler::test_support::PictureFromText(kSeal);
  EngraveJob job = PageJob();
  job.Rendered = {2, settings_.SystemDPI};  // rendered at step 2; the step is now 1
  ExpectSentAsTheCoreCompilesIt(job);
  // Exactly one render request, with lparam 1000; rendering kSeal keeps the compiled text the
  // same.
  EXPECT_EQ(host_.render_requests, std::vector<LPARAM>{1000});

  // The resolution changed since the rendering: rendered again too.
  job = PageJob();
  // The step matches; the dpi does not.
  job.Rendered = {1, 500};
  ExpectSentAsTheCoreCompilesIt(job);
  EXPECT_EQ(host_.render_requests, (std::vector<LPARAM>{1000, 1000}));
}

// The hardware dialog's bench against the stand-in engraver: the adjustment pattern is
// compiled in adjust-test conditions, the run-in runs, and stop reaches the engraver.
TEST_F(JobStartEndToEndTest, HardwareDialogBench) {
  framework::InitializeFramework();
  test_support::MemorySettings file;
  settings_.Steps = 3;
  // Values unlike the adjust-test conditions, so the test can see them replaced during the bench
  // and given back afterwards.
  settings_.Rotate = 1;
  settings_.Grave = false;
  auto form = std::make_unique<TfrmHardSetting>(nullptr, settings_, compiler_);
  form->Load(file);
  ASSERT_TRUE(WaitUntil([&] { return LinkIdle(); }));

  const std::string before = jobcompiler::test_support::Received(0);
  // Btn1 compiles the adjustment pattern at once: a 3151 × 218 picture at step 1, engraved and
  // unrotated.
  test_support::Click(form->Btn1);
  const std::string pattern = Padded(compiler_.ReferenceJob());
  ASSERT_FALSE(pattern.empty());
  EXPECT_EQ(compiler_.last_picture.Width, 3151);
  EXPECT_EQ(compiler_.last_picture.Height, 218);
  const TJobSettings& job = compiler_.reference.link.started_jobs.back();
  EXPECT_EQ(job.Steps, 1);
  EXPECT_TRUE(job.Grave);
  EXPECT_EQ(job.Rotate, 0);
  ASSERT_TRUE(WaitUntil([&] {
    return jobcompiler::test_support::Received(0).size() >= before.size() + pattern.size() &&
           LinkIdle();
  }));
  EXPECT_EQ(jobcompiler::test_support::Received(0).substr(before.size(), pattern.size()), pattern);

  // A short rail, a few strokes.
  test_support::Enter(form->vEdt9, L"5");
  test_support::Enter(form->vEdt11, L"4");
  const std::string before_run_in = jobcompiler::test_support::Received(0);
  const std::size_t jobs = compiler_.reference.link.started.size();
  test_support::Click(form->Btn2);
  ASSERT_GT(compiler_.reference.link.started.size(), jobs);
  const std::string run_in = Padded(compiler_.ReferenceJob());
  ASSERT_TRUE(WaitUntil([&] {
    return jobcompiler::test_support::Received(0).size() >= before_run_in.size() + run_in.size() &&
           LinkIdle();
  }));
  EXPECT_EQ(jobcompiler::test_support::Received(0).substr(before_run_in.size(), run_in.size()),
            run_in);

  // A long run-in, stopped while it is being sent.
  test_support::Enter(form->vEdt11, L"5000");
  test_support::Click(form->Btn2);
  ASSERT_TRUE(WaitUntil([&] { return GetSystemParams(gqTransferring) != 0; }));
  test_support::Click(form->Btn3);
  // Stop is confirmed by a stopped report with value 0, and the core's last command is "I".
  ASSERT_TRUE(WaitUntil([&] { return Seen(eskStopped, 0) && LinkIdle(); }));
  EXPECT_EQ(compiler_.reference.link.commands.back(), "I");
  // Destroying the form gives the live settings back: step 3, rotated, relief.
  form.reset();
  EXPECT_EQ(compiler_.reference.state.Live.Steps, 3);  // given back on closing
  EXPECT_NE(compiler_.reference.state.Live.Rotate, 0);
  EXPECT_FALSE(compiler_.reference.state.Live.Grave);
}

// The engrave dialog in this process, in file mode: the file is chosen through its open
// button, engrave closes it, and the engraver receives the core's text for the job.
class EngraveDialogEndToEndTest : public JobStartEndToEndTest {
 protected:
  void SetUp() override {
    JobStartEndToEndTest::SetUp();
    framework::InitializeFramework();
    pack_ = File(L"pack", L".ini");
    // The marker pack shows every form text as ENGRAVE_FORM#n, which the driver finds controls by;
    // entry 21 gets its own marker.
    std::wstring text = test_support::MarkerPack(L"ENGRAVE_FORM", kEngraveTextCount);
    ASSERT_TRUE(test_support::WriteText(pack_, text + L"21=MESSAGE_BOX#21\r\n"));
  }

  static test_support::DialogDriver::Step ClickOn(const std::wstring& text) {
    // A driver step that clicks the control showing `text`, and returns false while no such
    // control is shown.
    return [text](HWND dialog) {
      const HWND control = test_support::FindWindowByText(dialog, text);
      if (control == nullptr) return false;
      test_support::ClickWindow(control);
      return true;
    };
  }

  // Opens `file` in a file-mode dialog and engraves it; the dialog's answer.
  int EngraveFile(const std::wstring& file) {
    // The open question is answered with `file`.
    framework::SetDialogService([file](framework::TCommonDialog& dialog, HWND) {
      static_cast<framework::TOpenDialog&>(dialog).fileName = file;
      return true;
    });
    // No bitmaps are passed; the final true opens the dialog in file mode.
    EngraveDialogRequest request{host_.window, nullptr, nullptr, L"Tessaroxa", pack_, true};
    test_support::DialogDriver driver(host_.window,
                                      {ClickOn(L"ENGRAVE_FORM#55"), ClickOn(L"ENGRAVE_FORM#46")});
    const int result = RunEngraveDialog(request, settings_, compiler_);
    EXPECT_TRUE(driver.AllStepsDone());
    return result;
  }

  void ExpectReceived(const std::string& before) {
    const std::string expected = Padded(compiler_.ReferenceJob());
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(WaitUntil([&] {
      // The job may appear anywhere after the old text, not only directly after it.
      return jobcompiler::test_support::Received(0).find(expected, before.size()) !=
                 std::string::npos &&
             LinkIdle();
    }));
  }

  std::wstring pack_;
};

TEST_F(EngraveDialogEndToEndTest, APictureFileOpenedInTheDialogIsEngraved) {
  const std::wstring bmp = File(L"dialog-picture", L".bmp");
  HBITMAP picture = jobcompiler::test_support::MonochromeBitmap(
      jobcompiler::test_support::PictureFromText(kSeal));
  // The save is expected to return 0.
  ASSERT_EQ(SaveToFileAsAnyImage(bmp.c_str(), picture, 1000, false), 0);
  DeleteObject(picture);
  const std::string before = jobcompiler::test_support::Received(0);
  // -1 is the dialog's answer after engrave.
  EXPECT_EQ(EngraveFile(bmp), -1);
  // The picture reached the compiler at its own 14 px width.
  EXPECT_EQ(compiler_.last_picture.Width, 14);
  ExpectReceived(before);
}

TEST_F(EngraveDialogEndToEndTest, APlotterFileOpenedInTheDialogIsEngraved) {
  const std::wstring plt = File(L"dialog-plotter", L".plt");
  const std::string text = "IN;PU0,0;PD400,0,400,400,0,400,0,0;PU100,100;PD300,300;";
  ASSERT_TRUE(test_support::WriteBytes(plt, text.data(), text.size()));
  compiler_.reference.files.files[std::u16string(plt.begin(), plt.end())] = text;
  settings_.Style = kStyleCutDrawnLines;
  PushSettings(settings_, compiler_);
  const std::string before = jobcompiler::test_support::Received(0);
  EXPECT_EQ(EngraveFile(plt), -1);
  ExpectReceived(before);
  EXPECT_TRUE(compiler_.ReferenceJob().starts_with("ICV"));
}

// A laser-path file chosen in the laser-path question is queued and, once the host
// starts it, the engraver receives its instruction text (with the move to the job's
// start after the first letter).
TEST_F(EngraveDialogEndToEndTest, ALaserPathFileIsRun) {
  // A page job is compiled first to get a real instruction text for the file.
  EngraveJob job = PageJob();
  ExpectSentAsTheCoreCompilesIt(job);
  const std::string text = compiler_.ReferenceJob();
  ASSERT_GT(text.size(), 8u);
  const std::wstring egv = File(L"dialog-run", L".egv");
  // The text is wrapped in a laser-path file with both positions at (0, 0).
  const std::string file = BuildLaserPathFile(text, {0, 0}, {0, 0});
  ASSERT_TRUE(test_support::WriteBytes(egv, file.data(), file.size()));

  std::wstring title;
  framework::SetDialogService([&](framework::TCommonDialog& dialog, HWND) {
    auto& open = static_cast<framework::TOpenDialog&>(dialog);
    title = open.title;
    // The question must filter for .EGV files.
    EXPECT_EQ(open.filter, L"Engrave Files(*.EGV)|*.EGV");
    open.fileName = egv;
    return true;
  });
  const std::string before = jobcompiler::test_support::Received(0);
  RunLaserPathFile(host_.window, L"Run a laser-path file", compiler_);
  EXPECT_EQ(title, L"Run a laser-path file");
  // Queued as the compiler's own job; the host starts it as its start command does.
  compiler_.Set(spStartNextJob, 0);
  ASSERT_TRUE(WaitUntil([&] {
    // The search starts from the second letter, because the move to the job's start follows the
    // first letter.
    return jobcompiler::test_support::Received(0).find(text.substr(1), before.size()) !=
               std::string::npos &&
           LinkIdle();
  }));
}

// Page jobs through Burnplug.dll with a marker pack: the dialog is found by its texts,
// engrave answers -1, and the engraver receives what the core compiles for the job.
TEST_F(EngraveDialogEndToEndTest, PageJobsThroughTheLibrary) {
  using CreateEngraveDlgFunction =
      int(WINAPI*)(HWND, HBITMAP, HBITMAP, const wchar_t*, const wchar_t*, int);
  using InitializeFunction = void(WINAPI*)(bool, bool);
  // Burnplug.dll is loaded from the test folder, and both exports are looked up by name.
  const HMODULE library = LoadLibraryW((test_support::TestFolder() + L"Burnplug.dll").c_str());
  ASSERT_NE(library, nullptr);
  const auto create = reinterpret_cast<CreateEngraveDlgFunction>(
      reinterpret_cast<void*>(GetProcAddress(library, "CreateEngraveDlg")));
  const auto initialize = reinterpret_cast<InitializeFunction>(
      reinterpret_cast<void*>(GetProcAddress(library, "BurnpluggerInitialize")));
  ASSERT_NE(create, nullptr);
  ASSERT_NE(initialize, nullptr);
  struct Case {
    const wchar_t* options;
    bool relief;
  };
  const Case cases[] = {
      {L"HandLocate=0\r\nSteps=1\r\n", false},
      {L"HandLocate=0\r\nSteps=1\r\nGrave=0\r\nLocateFrame=2\r\nOutLine=0.2\r\n", true},
  };
  for (const Case& c : cases) {
    // Each case writes the library's settings file, which initialize then reads.
    ASSERT_TRUE(test_support::WriteText(SettingsFileName(),
                                        std::wstring(L"[DeviceOptions]\r\n") + c.options));
    initialize(false, true);
    // What the core compiles for this job with the same settings, sent once here.
    settings_.Grave = !c.relief;
    settings_.LocateFrame = c.relief ? 2 : 1;
    settings_.OutLine = c.relief ? 0.2 : 0.0;
    PushSettings(settings_, compiler_);
    EngraveJob reference = PageJob();
    ExpectSentAsTheCoreCompilesIt(reference);
    const std::string expected = Padded(compiler_.ReferenceJob());
    initialize(false, true);  // the library's settings again

    const std::string before = jobcompiler::test_support::Received(0);
    // Fresh work and preview bitmaps for the library, both showing kSeal.
    HBITMAP work = jobcompiler::test_support::MonochromeBitmap(
        jobcompiler::test_support::PictureFromText(kSeal));
    HBITMAP preview = jobcompiler::test_support::MonochromeBitmap(
        jobcompiler::test_support::PictureFromText(kSeal));
    int result = 0;
    {
      // The driver lives only around the call and clicks #46 (engrave) once the dialog shows.
      test_support::DialogDriver driver(host_.window, {ClickOn(L"ENGRAVE_FORM#46")});
      result = create(host_.window, preview, work, L"Tessaroxa", pack_.c_str(), 0);
      EXPECT_TRUE(driver.AllStepsDone());
    }
    EXPECT_EQ(result, -1) << c.relief;
    ASSERT_TRUE(WaitUntil([&] {
      return jobcompiler::test_support::Received(0).find(expected, before.size()) !=
                 std::string::npos &&
             LinkIdle();
    })) << c.relief;
  }
  // Removes the settings file the cases wrote.
  test_support::RemoveSettingsFile();
  // The library stays loaded: its hidden windows live until the process ends.
}

}  // namespace
}  // namespace tessaroxa::engraveplugin

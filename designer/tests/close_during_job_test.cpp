// Closing the main window while the engraver transmits: first over a fake job compiler
// (the question, the stop, the shared timer's box and the reports that end the wait),
// then against Cmdforge with the stand-in engraver held busy. No real box opens (the
// prompt service answers) and every wait has a time limit.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/tests/message_pump_win.h"
#include "controls/foundations_win.h"
#include "designer/child_form_win.h"
#include "designer/handed_documents.h"
#include "designer/main_form_win.h"
#include "designer/profile_files_win.h"
#include "framework/application_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"
#include "framework/tests/prompt_answers_win.h"
#include "jobcompiler/cmdforge.h"
#include "jobcompiler/status_report.h"
#include "jobcompiler/system_params.h"
#include "jobcompiler/tests/recording_control.h"
#include "portwire/portwire.h"
#include "portwire/tests/stand_in_host_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::designer {
namespace {

using namespace jobcompiler;

constexpr DWORD kJobWaitMs = 20000;

// Serves this thread's messages until `condition` holds (true) or the time is up.
template <typename Condition>
bool ServeUntil(Condition condition, DWORD timeout_ms = kJobWaitMs) {
  const auto serve = [] { framework::Application().ProcessMessages(); };
  serve();
  return test_support::PumpMessagesUntil(condition, timeout_ms, serve, 5);
}

using jobcompiler::test_support::RecordingControl;

// A compiler in the middle of a transfer to an open device.
RecordingControl TransferringCompiler() {
  RecordingControl compiler;
  compiler.queries[gqTransferring] = 1;
  compiler.queries[gqDeviceOpen] = 1;
  return compiler;
}

// The main window with the marker pack, counting how often it really closes; the
// prompt service records each box and answers it.
class CloseWaitWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    framework::InitializeFramework();
    controls::InitializeControls();
    form.ApplyLanguage(LoadTextTables(IniPackSource(WideAscii(TESSAROXA_MARKER_PACK))));
    form.Show();
    ASSERT_NE(form.Handle(), nullptr) << "no display: window tests need one (Xvfb)";
    form.OnClose = [this](framework::TCustomForm*, framework::TCloseAction&) { ++closes; };
  }

  int Answer(UINT flags) {
    if (while_box_open && (flags & MB_ICONERROR)) while_box_open();
    return (flags & MB_TYPEMASK) != MB_OK ? answer : IDOK;
  }
  void Report(TEngraverStatusKind kind, LPARAM value) {
    SendMessageW(form.Handle(), WM_ENGRAVER_STATUS, kind, value);
  }
  bool StopSent(const std::vector<std::pair<std::int32_t, std::intptr_t>>& sets) const {
    return std::find(sets.begin(), sets.end(), std::pair<std::int32_t, std::intptr_t>(spStop, 1)) !=
           sets.end();
  }

  TfrmMain form{nullptr};
  int closes = 0;
  int answer = IDYES;
  std::vector<std::wstring> prompts;
  std::function<void()> while_box_open;
  framework::test_support::PromptAnswers answers{prompts,
                                                 [this](UINT flags) { return Answer(flags); }};
};

TEST_F(CloseWaitWindowTest, WithoutATransferTheWindowClosesAtOnce) {
  RecordingControl compiler = TransferringCompiler();
  compiler.queries[gqTransferring] = 0;
  form.SetEngraverControl(&compiler);
  form.Close();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(prompts.empty());
}

TEST_F(CloseWaitWindowTest, AnsweringNoLeavesEverythingRunning) {
  RecordingControl compiler = TransferringCompiler();
  form.SetEngraverControl(&compiler);
  answer = IDNO;
  form.Close();
  EXPECT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#20"});
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_FALSE(StopSent(compiler.Pushes()));
  EXPECT_FALSE(form.SharedTimer()->Enabled());
  // Reports while not closing leave the window alone.
  Report(eskStopped, 0);
  EXPECT_EQ(closes, 0);
}

TEST_F(CloseWaitWindowTest, YesStopsHidesAndTheStopReportCloses) {
  RecordingControl compiler = TransferringCompiler();
  form.SetEngraverControl(&compiler);
  form.Close();
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(form.ClosingForJob());
  EXPECT_TRUE(StopSent(compiler.Pushes()));
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_TRUE(form.SharedTimer()->Enabled());
  EXPECT_EQ(form.SharedTimer()->Interval(), 5000u);
  Report(eskSendPercent, 40);
  EXPECT_EQ(closes, 0);
  Report(eskStopped, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form.SharedTimer()->Enabled());
  // Later reports close nothing more.
  Report(eskDevice, 0);
  EXPECT_EQ(closes, 1);
}

// The window that waits for the job's stop ends: a document handed over now would never
// open, so the second start must hear that it was not taken.
TEST_F(CloseWaitWindowTest, AHandOverDuringTheWaitIsAnsweredAsClosing) {
  RecordingControl compiler = TransferringCompiler();
  form.SetEngraverControl(&compiler);
  form.Close();
  ASSERT_TRUE(form.ClosingForJob());
  std::wstring path = L"C:\\a.dyz";
  COPYDATASTRUCT data{kHandOverCopyData, static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)),
                      path.data()};
  EXPECT_EQ(SendMessageW(form.Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)),
            static_cast<LRESULT>(HandOverReply::kClosing));
  EXPECT_TRUE(form.Steps().QueuedDocuments().empty());
}

TEST_F(CloseWaitWindowTest, AStopThatEndsTheTransferClosesOnceWhateverReportsFollow) {
  RecordingControl compiler = TransferringCompiler();
  compiler.after_set = [&compiler](std::int32_t code) {
    if (code == spStop) compiler.queries[gqTransferring] = 0;
  };
  form.SetEngraverControl(&compiler);
  form.Close();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form.SharedTimer()->Enabled());
  Report(eskStopped, 0);
  Report(eskJobFinished, 0);
  EXPECT_EQ(closes, 1);
}

TEST_F(CloseWaitWindowTest, ATickWaitsWhileTheDeviceIsOpenAndClosesOnceItIsNot) {
  RecordingControl compiler = TransferringCompiler();
  form.SetEngraverControl(&compiler);
  form.Close();
  prompts.clear();
  form.SharedTimerTick();
  EXPECT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#22"});
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(form.SharedTimer()->Enabled());
  EXPECT_EQ(form.SharedTimer()->Interval(), 1000u);
  compiler.queries[gqDeviceOpen] = 0;
  form.SharedTimerTick();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form.SharedTimer()->Enabled());
}

TEST_F(CloseWaitWindowTest, TheTickActsNoMoreWhenTheJobEndedWhileItsBoxWasOpen) {
  RecordingControl compiler = TransferringCompiler();
  form.SetEngraverControl(&compiler);
  form.Close();
  while_box_open = [this] { Report(eskJobFinished, 12); };
  form.SharedTimerTick();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form.SharedTimer()->Enabled());
  // Nothing waits any more: a late tick shows no box and closes nothing.
  while_box_open = nullptr;
  prompts.clear();
  form.SharedTimerTick();
  EXPECT_TRUE(prompts.empty());
  EXPECT_EQ(closes, 1);
}

// --- Against the job compiler with the stand-in engraver. ---

class CloseDuringJobTest : public CloseWaitWindowTest {
 protected:
  void SetUp() override {
    CloseWaitWindowTest::SetUp();
    ASSERT_TRUE(jobcompiler::test_support::AttachOnlyEngraverZero());
    form.SetEngraverControl(&cmdforge);
    form.LinkToEngraver();
    ASSERT_TRUE(ServeUntil([] { return GetSystemParams(gqDeviceOpen) != 0 && LinkIdle(); }));
    // What a run-in pattern needs: the board, its resolution and a speed.
    static constexpr double kSpeed = 60.0;
    SetSystemParams(spMainboardModel, 1);
    SetSystemParams(spSystemDPI, 1000);
    SetSystemParams(spSpeed, reinterpret_cast<INT_PTR>(&kSpeed));
    SetSystemParams(spSteps, 1);
  }
  void TearDown() override {
    PortwireHoldBusy(0, 0);
    EXPECT_TRUE(FinalizeCmdforge());
    CloseWaitWindowTest::TearDown();
  }

  static bool LinkIdle() {
    return GetSystemParams(gqCompiling) == 0 && GetSystemParams(gqJobRunning) == 0 &&
           GetSystemParams(gqCommandBusy) == 0 && GetSystemParams(gqTransferring) == 0;
  }
  // A job whose first packet the engraver, busy, never takes.
  void StartHeldJob() {
    ASSERT_TRUE(PortwireHoldBusy(0, 0x7FFFFFFF));
    static constexpr double kRunIn[2] = {5.0, 20.0};
    ASSERT_EQ(SetSystemParams(spRunInTest, reinterpret_cast<INT_PTR>(kRunIn)), 1);
    ASSERT_TRUE(ServeUntil([] { return GetSystemParams(gqTransferring) != 0; }));
  }

  CmdforgeExports cmdforge;
};

TEST_F(CloseDuringJobTest, AnsweringNoKeepsTheJobAndTheWindow) {
  StartHeldJob();
  answer = IDNO;
  form.Close();
  EXPECT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#20"});
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_NE(GetSystemParams(gqTransferring), 0);
}

// The window closes at the question when the stop already ended the transfer, else on
// the device's report; once either way.
TEST_F(CloseDuringJobTest, AnsweringYesStopsTheJobAndTheWindowClosesOnce) {
  StartHeldJob();
  form.Close();
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  ASSERT_TRUE(ServeUntil([this] { return closes > 0; })) << "no report ended the wait";
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#20"});
  EXPECT_FALSE(form.SharedTimer()->Enabled());
  EXPECT_TRUE(ServeUntil([] { return GetSystemParams(gqTransferring) == 0; }));
}

// The frame asks its documents before the job: a silent close after a confirmed stop
// then has nothing left to lose.
TEST_F(CloseDuringJobTest, EveryModifiedDocumentIsAskedAboutBeforeTheJob) {
  ASSERT_TRUE(sealmodel::InitializeSealModel());
  sealmodel::SetUnitText(sealmodel::kMessageBoxSection, 7, L"MESSAGE_BOX#7");
  std::vector<TfrmChild*> documents = {form.NewDocument(false), form.NewDocument(false)};
  for (TfrmChild* document : documents) document->Page()->SetModified(true);
  StartHeldJob();
  answer = IDNO;
  form.Close();
  // Window order: the active document first.
  std::vector<std::wstring> expected;
  for (auto at = documents.rbegin(); at != documents.rend(); ++at)
    expected.push_back((*at)->Text() + L" MESSAGE_BOX#7");
  expected.push_back(L"MESSAGE_BOX#20");
  EXPECT_EQ(prompts, expected);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(form.MDIChildCount(), 2);
  for (TfrmChild* document : documents) document->Page()->SetModified(false);
  sealmodel::ClearUnitTexts();
}

}  // namespace
}  // namespace tessaroxa::designer

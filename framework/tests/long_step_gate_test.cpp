// A long step's pump and gate: KeepResponsive answers for a bounded time a call and not
// more often than its throttle allows, leaves timers for after the step, and the one
// gate refuses closes, dropped files and the named command messages, posted or sent
// from another thread, saying so once when the outermost step ends; outside a step the
// same messages reach their windows.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "common/tests/drop_files_win.h"
#include "common/tests/message_pump_win.h"
#include "framework/application_win.h"
#include "framework/controls_win.h"
#include "framework/module_win.h"

namespace tessaroxa::framework {
namespace {

constexpr UINT kStepCommand = WM_APP + 301;
constexpr UINT kSlowMessage = WM_APP + 302;
constexpr DWORD kSlowMessageMs = 5;
constexpr UINT_PTR kStepTimer = 7;

// A form that counts what reaches it; a slow message takes its time.
class CountingForm : public TCustomForm {
 public:
  CountingForm() : TCustomForm(nullptr) {
    SetBorderStyle(TFormBorderStyle::None);
    SetBounds(0, 0, 120, 80);
  }
  int commands = 0, slow = 0, drops = 0, timers = 0;

 protected:
  void WndProc(TMessage& message) override {
    if (message.msg == kStepCommand) {
      ++commands;
      message.result = 1;
      return;
    }
    if (message.msg == kSlowMessage) {
      ++slow;
      Sleep(kSlowMessageMs);
      return;
    }
    if (message.msg == WM_DROPFILES) {
      ++drops;
      DragFinish(reinterpret_cast<HDROP>(message.wParam));
      return;
    }
    if (message.msg == WM_TIMER && message.wParam == kStepTimer) ++timers;
    TCustomForm::WndProc(message);
  }
};

// A drop of one file, as the shell hands it over: the receiver frees it.
HGLOBAL DropOfOneFile() { return tessaroxa::test_support::DropFilesRecord({L"C:\\dropped.dyz"}); }

class LongStepGateTest : public testing::Test {
 protected:
  void SetUp() override {
    InitializeFramework();
    Application().RefuseDuringLongStep(kStepCommand);
    Application().OnLongStepRefused = [this](int refused) {
      ++sayings;
      said = refused;
    };
    Application().OnMessageRefused = [this](UINT message, WPARAM wParam) {
      refusals.push_back({message, wParam});
    };
    form = new CountingForm;
    form->Show();
    ASSERT_NE(form->Handle(), nullptr) << "no display: window tests need one (Xvfb)";
    Application().ProcessMessages();
  }
  void TearDown() override {
    KillTimer(form->Handle(), kStepTimer);
    delete form;
    Application().OnLongStepRefused = nullptr;
    Application().OnMessageRefused = nullptr;
    Application().ProcessMessages();
  }

  CountingForm* form = nullptr;
  int sayings = 0;
  int said = 0;
  std::vector<std::pair<UINT, WPARAM>> refusals;  // each as the gate refused it
};

TEST_F(LongStepGateTest, EachCallAnswersForItsBoundAtMostAndNotMoreOftenThanItsThrottle) {
  constexpr int kPosted = 40;  // 200 ms of answering, far beyond one call's bound
  for (int i = 0; i < kPosted; ++i) PostMessageW(form->Handle(), kSlowMessage, 0, 0);
  {
    TLongStep step;
    Application().KeepResponsive();
    const ULONGLONG firstReturned = GetTickCount64();
    const int afterFirst = form->slow;
    // At least one, and no more than the bound leaves time for (with the coarsest tick of
    // the platform's clock, 16 ms, on top) plus the one that was under way.
    EXPECT_GE(afterFirst, 1);
    EXPECT_LE(afterFirst, static_cast<int>((kLongStepAnswerMs + 16) / kSlowMessageMs) + 1);

    Application().KeepResponsive();
    // Within the throttle's time the second call answers nothing.
    if (GetTickCount64() - firstReturned < kLongStepPumpMs) {
      EXPECT_EQ(form->slow, afterFirst);
    }

    Sleep(static_cast<DWORD>(kLongStepPumpMs) + 10);
    Application().KeepResponsive();
    EXPECT_GT(form->slow, afterFirst);
    EXPECT_LT(form->slow, kPosted);
  }
  // The rest waited for the loop after the step.
  Application().ProcessMessages();
  EXPECT_EQ(form->slow, kPosted);
}

TEST_F(LongStepGateTest, TimersWaitForTheLoopAfterTheStep) {
  SetTimer(form->Handle(), kStepTimer, 1, nullptr);
  {
    TLongStep step;
    Sleep(20);  // the timer is due
    Application().KeepResponsive();
    EXPECT_EQ(form->timers, 0);
  }
  EXPECT_TRUE(tessaroxa::test_support::PumpMessagesUntil([this] { return form->timers > 0; }, 5000,
                                              [] { Application().ProcessMessages(); }));
}

TEST_F(LongStepGateTest, ClosesDropsAndCommandsAreRefusedInAStepAndSaidOnceAfterIt) {
  // A command sent from another thread arrives while the step answers.
  std::atomic<LRESULT> sentResult{-1};
  HWND window = form->Handle();
  std::thread sender([&] { sentResult = SendMessageW(window, kStepCommand, 0, 0); });
  ASSERT_TRUE(tessaroxa::test_support::PumpMessagesUntil(
      [] { return (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0; }, 5000,
      tessaroxa::test_support::LeaveMessagesQueued));
  constexpr WPARAM kPostedCommandId = 7;
  PostMessageW(window, kStepCommand, kPostedCommandId, 0);
  PostMessageW(window, WM_CLOSE, 0, 0);
  PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOfOneFile()), 0);
  {
    TLongStep outer;
    {
      TLongStep inner;  // a step inside a step belongs to it: said once, at its end
      Application().KeepResponsive();
    }
    EXPECT_EQ(sayings, 0);
  }
  sender.join();
  EXPECT_EQ(sentResult.load(), 0);
  EXPECT_EQ(form->commands, 0);
  EXPECT_EQ(form->drops, 0);
  EXPECT_TRUE(IsWindowVisible(window)) << "the close reached the form";
  EXPECT_EQ(sayings, 1);
  EXPECT_EQ(said, 4);
  // Each one told as it was refused, the sent command first; a command keeps its id.
  ASSERT_EQ(refusals.size(), 4u);
  EXPECT_EQ(refusals[0].first, kStepCommand);
  EXPECT_EQ(refusals[1], std::make_pair(kStepCommand, kPostedCommandId));
  EXPECT_EQ(refusals[2].first, static_cast<UINT>(WM_CLOSE));
  EXPECT_EQ(refusals[3].first, static_cast<UINT>(WM_DROPFILES));

  // Outside a step the same messages reach the form; nothing is said.
  PostMessageW(window, kStepCommand, 0, 0);
  PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOfOneFile()), 0);
  PostMessageW(window, WM_CLOSE, 0, 0);
  Application().ProcessMessages();
  EXPECT_EQ(form->commands, 1);
  EXPECT_EQ(form->drops, 1);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(sayings, 1);
}

TEST_F(LongStepGateTest, AStepWithNothingRefusedSaysNothing) {
  PostMessageW(form->Handle(), kSlowMessage, 0, 0);
  {
    TLongStep step;
    Application().KeepResponsive();
  }
  EXPECT_EQ(form->slow, 1);
  EXPECT_EQ(sayings, 0);
  EXPECT_TRUE(refusals.empty());
}

}  // namespace
}  // namespace tessaroxa::framework

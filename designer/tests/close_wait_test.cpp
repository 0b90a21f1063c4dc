/*
 * Drives a CloseWait through a recording host that logs each callback as a short wide string, so
 * each test compares the exact sequence of host calls with an expected list. The host's fields
 * decide what CloseWait sees: whether a transfer runs, whether the device stays open, how the
 * question is answered, whether stopping ends the transfer, and a hook run while the waiting box
 * is up. On a yes, CloseQuery stops the job, hides the tray icon and windows, sets the timer and
 * waits. Later TimerTick, StatusReport or FinishClosing either keep waiting or close the main
 * window, once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "designer/close_wait.h"
#include "jobcompiler/status_report.h"

namespace tessaroxa::designer {
namespace {

// Every override appends a tag to calls, and ShowError and StopJobForExit can also change state,
// so re-entrant closes and closes that end at once can be staged.
class RecordingCloseHost : public CloseHost {
 public:
  bool transferring = true;
  bool device_open = true;
  bool answer_yes = true;
  // When true, StopJobForExit clears transferring, so CloseQuery finds the job already gone right
  // after its own stop.
  bool stop_ends_transfer = false;
  // Run from inside ShowError, so events that arrive while the box is open can be staged.
  std::function<void()> while_box_open;
  // Each host call in order, e.g. "timer 1000 off" for SetTimer(1000, false).
  std::vector<std::wstring> calls;

  bool Transferring() const override { return transferring; }
  bool DeviceOpen() const override { return device_open; }
  bool AskYesNo(const std::wstring& text) override {
    calls.push_back(L"ask " + text);
    return answer_yes;
  }
  void ShowError(const std::wstring& text) override {
    calls.push_back(L"box " + text);
    if (while_box_open) while_box_open();
  }
  void StopJobForExit() override {
    calls.push_back(L"stop");
    if (stop_ends_transfer) transferring = false;
  }
  void HideTrayIcon() override { calls.push_back(L"tray"); }
  void HideWindows() override { calls.push_back(L"hide"); }
  void SetTimer(unsigned interval, bool enabled) override {
    calls.push_back(L"timer " + std::to_wstring(interval) + (enabled ? L" on" : L" off"));
  }
  void WaitAfterStop() override { calls.push_back(L"wait"); }
  void CloseMessageBox() override { calls.push_back(L"close box"); }
  void CloseMainWindow() override { calls.push_back(L"close"); }
};

using Calls = std::vector<std::wstring>;

// With no transfer, CloseQuery lets the close pass without asking anything or touching the host.
TEST(CloseWaitTest, ClosingWithoutAJobIsImmediate) {
  RecordingCloseHost host;
  host.transferring = false;
  CloseWait wait(host, L"sure?", L"waiting");
  EXPECT_TRUE(wait.CloseQuery());
  EXPECT_TRUE(host.calls.empty());
}

// A refused question vetoes the close and sets no timer, so a later tick finds nothing to do.
TEST(CloseWaitTest, AnsweringNoLeavesEverythingRunning) {
  RecordingCloseHost host;
  host.answer_yes = false;
  CloseWait wait(host, L"sure?", L"waiting");
  EXPECT_FALSE(wait.CloseQuery());
  EXPECT_FALSE(wait.Closing());
  EXPECT_EQ(host.calls, (Calls{L"ask sure?"}));
  host.calls.clear();
  wait.TimerTick();
  EXPECT_TRUE(host.calls.empty());
}

TEST(CloseWaitTest, YesStopsHidesAndWaitsForTheDevice) {
  RecordingCloseHost host;
  CloseWait wait(host, L"sure?", L"waiting");
  // CloseQuery vetoes this close because the device is still open; the window closes only when the
  // wait ends.
  EXPECT_FALSE(wait.CloseQuery());
  EXPECT_EQ(host.calls,
            (Calls{L"ask sure?", L"stop", L"tray", L"hide", L"timer 5000 on", L"wait"}));
  // The device still open at a tick: wait on.
  host.calls.clear();
  wait.TimerTick();
  // A tick turns the timer off, shows the waiting box and turns it back on while the device stays
  // open; the interval is 5000 when first set and 1000 from the first tick on.
  EXPECT_EQ(host.calls, (Calls{L"timer 1000 off", L"box waiting", L"timer 1000 on"}));
  // Closed at the next tick: the window closes, and the close query lets it pass.
  host.calls.clear();
  host.device_open = false;
  wait.TimerTick();
  // With the device closed, the tick closes the main window instead of turning the timer back on.
  EXPECT_EQ(host.calls, (Calls{L"timer 1000 off", L"box waiting", L"close"}));
  // Once the close has started, CloseQuery lets the window's own close through instead of asking
  // again.
  EXPECT_TRUE(wait.CloseQuery());
}

TEST(CloseWaitTest, AStopThatEndsTheTransferClosesAtOnce) {
  RecordingCloseHost host;
  host.stop_ends_transfer = true;
  CloseWait wait(host, L"sure?", L"waiting");
  // The stop already ended the transfer, so the timer is set off and CloseQuery itself lets the
  // close pass.
  EXPECT_TRUE(wait.CloseQuery());
  EXPECT_EQ(host.calls,
            (Calls{L"ask sure?", L"stop", L"tray", L"hide", L"timer 5000 off", L"wait"}));
  // The window closes now: the reports the stop brings afterwards close nothing again.
  host.calls.clear();
  // eskStopped would finish a pending close, but this close is already done, so neither the report
  // nor the tick may add a call.
  wait.StatusReport(jobcompiler::eskStopped, 0);
  wait.TimerTick();
  EXPECT_TRUE(host.calls.empty());
}

TEST(CloseWaitTest, TheTickDoesNothingMoreWhenTheJobEndedWhileItsBoxWasOpen) {
  RecordingCloseHost host;
  CloseWait wait(host, L"sure?", L"waiting");
  wait.CloseQuery();
  host.calls.clear();
  // FinishClosing runs while the box is open, so the tick that opened the box must not turn the
  // timer on again once ShowError returns.
  host.while_box_open = [&] { wait.FinishClosing(); };
  wait.TimerTick();
  // The nested finish turns the timer off, closes the box and the window; the outer tick adds
  // nothing after the box.
  EXPECT_EQ(host.calls,
            (Calls{L"timer 1000 off", L"box waiting", L"timer 1000 off", L"close box", L"close"}));
  // Later reports and ticks change nothing.
  host.calls.clear();
  wait.FinishClosing();
  wait.TimerTick();
  EXPECT_TRUE(host.calls.empty());
}

// Only eskDevice with value 0, eskStopped, and eskJobFinished with any value finish a pending
// close; the other kinds leave it waiting.
TEST(CloseWaitTest, OnlyTheDeviceGoneTheStopOrTheJobEndFinishAClose) {
  using namespace jobcompiler;
  struct Case {
    TEngraverStatusKind kind;
    std::intptr_t value;
    bool finishes;
  };
  const Case cases[] = {
      {eskDevice, 0, true},        {eskDevice, 1, false},          {eskStopped, 0, true},
      {eskJobFinished, 0, true},   {eskJobFinished, -1, true},     {eskReady, 1, false},
      {eskSendPercent, 50, false}, {eskCompilePercent, 10, false}, {eskPaused, 1, false},
  };
  for (const Case& c : cases) {
    // Names the kind on failure, so the failing row can be told apart.
    SCOPED_TRACE(static_cast<int>(c.kind));
    RecordingCloseHost host;
    CloseWait wait(host, L"sure?", L"waiting");
    // Not closing: a report is none of the close wait's business.
    wait.StatusReport(c.kind, c.value);
    EXPECT_TRUE(host.calls.empty());
    wait.CloseQuery();
    host.calls.clear();
    wait.StatusReport(c.kind, c.value);
    // Finished tells whether this report ended the wait; a report that ends it turns the timer
    // off, closes the box and then the window.
    EXPECT_EQ(wait.Finished(), c.finishes);
    EXPECT_EQ(host.calls,
              c.finishes ? (Calls{L"timer 1000 off", L"close box", L"close"}) : Calls{});
  }
}

TEST(CloseWaitTest, TheQuestionAndTheBoxTakeTheTextsSetLast) {
  RecordingCloseHost host;
  CloseWait wait(host, L"sure?", L"waiting");
  // SetTexts replaces both constructor texts: the first goes to the question, the second to the
  // waiting box.
  wait.SetTexts(L"quit?", L"hold on");
  wait.CloseQuery();
  wait.TimerTick();
  EXPECT_EQ(host.calls.front(), L"ask quit?");
  // The box text is searched for rather than read at a fixed place in calls.
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), L"box hold on"), host.calls.end());
}

}  // namespace
}  // namespace tessaroxa::designer

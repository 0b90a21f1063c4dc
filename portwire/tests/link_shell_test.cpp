// The engraver link's Win32 shell against the stand-in device library, the way the
// library runs it: the device library loaded from the program folder, plug events
// through the hidden window on this thread, reports posted to a host window. Every wait
// pumps this thread's messages and has a time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "jobcompiler/link_shell_win.h"
#include "jobcompiler/manual_event.h"
#include "jobcompiler/qeltrace.h"
#include "portwire/portwire.h"
#include "portwire/tests/stand_in_host_win.h"

namespace tessaroxa::jobcompiler {
namespace {

constexpr DWORD kWaitMs = 10000;

using test_support::Padded;
using test_support::Received;

// Answers the retry box after failed calls with Retry and after a stall with Cancel;
// the next-job question with Cancel.
class AnsweringBoxes final : public LinkBoxes {
 public:
  bool AskRetry(const std::u16string&, const std::u16string& text) override {
    std::lock_guard lock(lock_);
    retry_texts_.push_back(text);
    return text.back() != u'1';
  }
  bool AskNextJob(const std::u16string&, const std::u16string&) override { return false; }
  void AnswerOpenRetryBox(bool) override {}
  void CancelOpenNextJobQuestion() override {}

  std::vector<std::u16string> RetryTexts() {
    std::lock_guard lock(lock_);
    return retry_texts_;
  }

 private:
  std::mutex lock_;
  std::vector<std::u16string> retry_texts_;
};

// A retry box that stays open on the thread that asked until the test (or the link)
// answers it, as a modal box does. Closing it gives the activation back to the host
// window, which the host's thread must serve.
class HeldBoxes final : public LinkBoxes {
 public:
  void SetHostWindow(HWND host) { host_ = host; }
  bool AskRetry(const std::u16string&, const std::u16string&) override {
    std::unique_lock lock(lock_);
    ++opened_;
    open_ = true;
    changed_.wait(lock, [this] { return !open_; });
    const bool retry = retry_;
    const bool by_user = by_user_;
    lock.unlock();
    DWORD_PTR result = 0;
    if (by_user && SendMessageTimeoutW(host_, WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &result) != 0) {
      ++activations_returned_;
    }
    return retry;
  }
  bool AskNextJob(const std::u16string&, const std::u16string&) override { return false; }
  // The link's own answer (a stop) does not wait for the host's thread.
  void AnswerOpenRetryBox(bool retry) override { Answer(retry, false); }
  void CancelOpenNextJobQuestion() override {}

  // Answers the open box as the user does; nothing when none is open.
  void Answer(bool retry, bool by_user = true) {
    {
      std::lock_guard lock(lock_);
      if (!open_) return;
      open_ = false;
      retry_ = retry;
      by_user_ = by_user;
    }
    changed_.notify_all();
  }
  bool Open() {
    std::lock_guard lock(lock_);
    return open_;
  }
  int Opened() {
    std::lock_guard lock(lock_);
    return opened_;
  }
  int ActivationsReturned() const { return activations_returned_; }

 private:
  HWND host_ = nullptr;
  std::mutex lock_;
  std::condition_variable changed_;
  bool open_ = false, retry_ = false, by_user_ = true;
  int opened_ = 0;
  std::atomic<int> activations_returned_{0};
};

using Report = std::pair<WPARAM, LPARAM>;

class LinkShellTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_support::AttachOnlyEngraverZero());
    host_ = test_support::CreateHostWindow();
    ASSERT_NE(host_, nullptr);
    state_.Texts = {u"Engraver", u"No answer ", u"Next job", u"Start the next job?"};
  }
  void TearDown() override {
    shell_.Stop();
    PortwireFailReads(0, 0);
    PortwireFailWrites(0, 0);
    DestroyWindow(host_);
  }

  void StartShell(LinkBoxes* boxes = nullptr) {
    ASSERT_TRUE(shell_.Start(state_, nullptr, boxes != nullptr ? boxes : &boxes_));
    ASSERT_TRUE(shell_.DeviceLibraryLoaded());
    shell_.SetHostWindow(host_);
  }
  EngraverLink& Link() { return shell_.Link(); }

  // Serves this thread's messages (the plug window's among them) and keeps the reports.
  void Pump() {
    test_support::PumpMessages(host_, [&](const MSG& message) {
      if (message.message == WM_ENGRAVER_STATUS) {
        reports_.emplace_back(message.wParam, message.lParam);
      } else if (message.message == WM_APP) {
        marker_seen_ = true;
      } else {
        return false;
      }
      return true;
    });
  }
  template <typename Condition>
  bool WaitUntil(Condition condition, DWORD timeout_ms = kWaitMs) {
    return test_support::PumpUntil(condition, timeout_ms, [&] { Pump(); });
  }
  // Waits for a report from the cursor on and moves the cursor past it.
  bool WaitForReport(TEngraverStatusKind kind, LPARAM value) {
    return WaitUntil([&] {
      for (; cursor_ < reports_.size(); ++cursor_) {
        if (reports_[cursor_] == Report(kind, value)) {
          ++cursor_;
          return true;
        }
      }
      return false;
    });
  }
  // Every message posted before this call has been served once it returns.
  void Drain() {
    marker_seen_ = false;
    PostMessageW(host_, WM_APP, 0, 0);
    WaitUntil([&] { return marker_seen_; });
  }
  std::size_t CountReports(TEngraverStatusKind kind, LPARAM value) const {
    return static_cast<std::size_t>(
        std::count(reports_.begin(), reports_.end(), Report(kind, value)));
  }
  void QueueJob(const std::string& text) {
    state_.JobText = text;
    ASSERT_TRUE(Link().Queue().QueueCompiledJob(TJobSettings{}));
  }
  bool CommandDone() { return !Link().CommandSenderBusy() && !Link().CommandBusy(); }

  HWND host_ = nullptr;
  TLibraryState state_;
  AnsweringBoxes boxes_;
  HeldBoxes held_boxes_;
  LinkShell shell_;
  std::vector<Report> reports_;
  std::size_t cursor_ = 0;
  bool marker_seen_ = false;
};

TEST_F(LinkShellTest, TwoEngraversAttachedUseTheLowerIndex) {
  ASSERT_TRUE(PortwireAttach(2));
  StartShell();
  EXPECT_EQ(Link().DeviceIndex(), 0);
  EXPECT_TRUE(WaitForReport(eskDevice, 1));
  EXPECT_TRUE(WaitForReport(eskReady, 1));
}

TEST_F(LinkShellTest, UnplugWhileIdleReportsOnceAndPlugBackReturnsTheHead) {
  StartShell();
  ASSERT_TRUE(WaitForReport(eskReady, 1));
  ASSERT_TRUE(Link().Queue().MoveToOrigin({5.0, 3.0}));
  ASSERT_TRUE(WaitUntil([&] { return CommandDone(); }));
  LONG x = 0, y = 0;
  ASSERT_TRUE(PortwireHeadPosition(0, &x, &y));
  EXPECT_NE(x, 0);

  ASSERT_TRUE(PortwireDetach(0));
  ASSERT_TRUE(WaitForReport(eskDevice, 0));
  Drain();
  EXPECT_EQ(CountReports(eskDevice, 0), 1u);
  EXPECT_FALSE(Link().EngraverOpen());

  ASSERT_TRUE(PortwireAttach(0));
  ASSERT_TRUE(WaitForReport(eskDevice, 1));
  ASSERT_TRUE(WaitForReport(eskReady, 1));
  EXPECT_EQ(Link().DeviceIndex(), 0);
  // The new engraver starts at home; the link sends it back to the origin.
  LONG back_x = 0, back_y = 0;
  EXPECT_TRUE(WaitUntil([&] {
    return CommandDone() && PortwireHeadPosition(0, &back_x, &back_y) && back_x == x && back_y == y;
  })) << back_x
      << "," << back_y << " instead of " << x << "," << y;
}

TEST_F(LinkShellTest, PowerCycleWhileJobsAreQueuedClearsThem) {
  StartShell();
  ASSERT_TRUE(WaitForReport(eskReady, 1));
  QueueJob("ICV2450321R100S0B100ER10FNSE");
  QueueJob("ICV2450321R100S0B100ET10FNSE");
  EXPECT_EQ(Link().JobCount(), 2);

  ASSERT_TRUE(PortwireDetach(0));
  ASSERT_TRUE(WaitForReport(eskDevice, 0));
  EXPECT_EQ(Link().JobCount(), 2);  // a removal alone keeps the queue
  // It comes back switched off and on: its first status says so.
  ASSERT_TRUE(PortwireAttach(0));
  ASSERT_TRUE(PortwirePowerCycle(0));
  ASSERT_TRUE(WaitForReport(eskDevice, 1));
  ASSERT_TRUE(WaitForReport(eskReady, 1));
  EXPECT_EQ(Link().JobCount(), 0);
  EXPECT_TRUE(Link().Queue().Entries().empty());
  EXPECT_TRUE(WaitUntil([&] { return CommandDone(); }));
}

TEST_F(LinkShellTest, PauseAndResumeWhileSending) {
  StartShell();
  ASSERT_TRUE(WaitForReport(eskReady, 1));
  // Long enough that a loaded machine cannot send the whole job before the pause arrives.
  const std::string job = "ICV2450321R100S0B100E" + std::string(30 * 1200, 'a') + "FNSE";
  QueueJob(job);
  ASSERT_TRUE(Link().Queue().StartNextJob());
  ASSERT_TRUE(WaitForReport(eskSendPercent, 0));
  Link().Queue().QueueCommand(CommandSlot::kPauseResume, "");
  ASSERT_TRUE(WaitForReport(eskPaused, 1));
  const std::string pause = Padded("PN");
  ASSERT_TRUE(WaitUntil([&] {
    return Link().HeldAtPause() && CommandDone() && Received(0).find(pause) != std::string::npos;
  }));
  EXPECT_TRUE(Link().JobPaused());
  const std::size_t held_at = Received(0).size();
  EXPECT_LT(held_at, Padded(job).size());  // held in the middle of the job

  Link().Queue().QueueCommand(CommandSlot::kPauseResume, "");
  ASSERT_TRUE(WaitForReport(eskPaused, 0));
  ASSERT_TRUE(WaitUntil([&] { return !Link().JobSenderBusy(); }));
  EXPECT_FALSE(Link().JobPaused());
  std::string received = Received(0);
  const std::size_t first = received.find(pause);
  const std::size_t second = received.find(pause, first + 30);
  ASSERT_NE(second, std::string::npos);
  received.erase(second, 30);
  received.erase(first, 30);
  EXPECT_EQ(received.substr(0, Padded(job).size()), Padded(job));
  // The finished report is posted, so it may arrive after the sender has gone idle.
  EXPECT_TRUE(WaitUntil([&] {
    return std::any_of(reports_.begin(), reports_.end(), [](const Report& r) {
      return r.first == eskJobFinished && r.second > 0;
    });
  }));
}

TEST_F(LinkShellTest, StallOfMoreThanEightSecondsAsksAndCancelClearsEverything) {
  StartShell();
  ASSERT_TRUE(WaitForReport(eskReady, 1));
  // The first job has no end: the engraver keeps it running, and the link waits for it.
  const std::string endless = "ICV2450321R100S0B100ER10";
  QueueJob(endless);
  QueueJob("ICV2450321R100S0B100ET10FNSE");
  ASSERT_TRUE(Link().Queue().StartNextJob());
  ASSERT_TRUE(WaitUntil([&] {
    return Received(0).find(Padded(endless)) != std::string::npos && !Link().Transferring();
  }));
  // From now on every status read fails; each failure counts as 1.5 s without progress.
  ASSERT_TRUE(PortwireFailReads(0, 1000000));
  ASSERT_TRUE(WaitUntil([&] { return !Link().JobSenderBusy(); }));
  const std::vector<std::u16string> asked = boxes_.RetryTexts();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), u"No answer 1");
  EXPECT_EQ(Link().JobCount(), 0);
  EXPECT_TRUE(Link().Queue().Entries().empty());
  EXPECT_FALSE(Link().CommandBusy());
}

TEST_F(LinkShellTest, StopEndsAPausedJobWithoutHanging) {
  StartShell();
  ASSERT_TRUE(WaitForReport(eskReady, 1));
  QueueJob("ICV2450321R100S0B100E" + std::string(30 * 150, 'a') + "FNSE");
  ASSERT_TRUE(Link().Queue().StartNextJob());
  ASSERT_TRUE(WaitForReport(eskSendPercent, 0));
  Link().Queue().QueueCommand(CommandSlot::kPauseResume, "");
  ASSERT_TRUE(WaitUntil([&] { return Link().HeldAtPause(); }));
  shell_.Stop();
  EXPECT_FALSE(shell_.Started());
}

TEST_F(LinkShellTest, WithoutAnEngraverCommandsReportItMissing) {
  PortwireDetach(0);
  StartShell();
  ASSERT_TRUE(WaitForReport(eskDevice, 0));
  EXPECT_FALSE(Link().EngraverOpen());
  Link().Queue().QueueCommand(CommandSlot::kHome, "");
  EXPECT_TRUE(WaitForReport(eskDevice, 0));
  EXPECT_EQ(Link().WatchIndex(), 0);
}

// Runs a press of the host's on this thread. A press that has not returned within the
// limit is freed by answering the box with Retry, and counts as frozen.
bool ReturnsWhileTheBoxIsOpen(HeldBoxes& boxes, const std::function<void()>& press) {
  ManualEvent returned;
  std::atomic<bool> frozen{false};
  std::thread watchdog([&] {
    if (!returned.WaitFor(kWaitMs / 2)) {
      frozen = true;
      boxes.Answer(true);
    }
  });
  press();
  returned.Set();
  watchdog.join();
  return !frozen;
}

TEST_F(LinkShellTest, HostPressesReturnAtOnceWhileTheRetryBoxIsOpen) {
  HeldBoxes& boxes = held_boxes_;
  boxes.SetHostWindow(host_);
  StartShell(&boxes);
  ASSERT_TRUE(WaitForReport(eskReady, 1));
  const std::string job = "ICV2450321R100S0B100E" + std::string(30 * 20, 'a') + "FNSE";
  const std::string pause = Padded("PN");
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "stop" : "pause and resume");
    const std::string before = Received(0);
    const int boxes_before = boxes.Opened();
    QueueJob(job);
    ASSERT_TRUE(PortwireFailWrites(0, 1000000));
    ASSERT_TRUE(Link().Queue().StartNextJob());
    ASSERT_TRUE(WaitUntil([&] { return boxes.Open(); }));
    ASSERT_TRUE(PortwireFailWrites(0, 0));

    JobQueue& queue = Link().Queue();
    if (stop) {
      EXPECT_TRUE(
          ReturnsWhileTheBoxIsOpen(boxes, [&] { queue.QueueCommand(CommandSlot::kStop, ""); }));
    } else {
      for (int press = 0; press < 2; ++press) {
        EXPECT_TRUE(ReturnsWhileTheBoxIsOpen(
            boxes, [&] { queue.QueueCommand(CommandSlot::kPauseResume, ""); }));
      }
    }
    EXPECT_TRUE(boxes.Open());
    const int returned = boxes.ActivationsReturned();
    boxes.Answer(true);
    ASSERT_TRUE(WaitUntil([&] { return boxes.ActivationsReturned() > returned; }));

    if (stop) {
      ASSERT_TRUE(WaitForReport(eskStopped, 0));
      ASSERT_TRUE(WaitUntil([&] { return !Link().JobSenderBusy() && CommandDone(); }));
      EXPECT_EQ(Link().JobCount(), 0);
    } else {
      // The pause took hold once the box let the job go on; the resume sends the rest.
      ASSERT_TRUE(WaitUntil(
          [&] { return !Link().JobSenderBusy() || (Link().HeldAtPause() && CommandDone()); }));
      if (Link().JobPaused()) queue.QueueCommand(CommandSlot::kPauseResume, "");
      ASSERT_TRUE(WaitUntil([&] { return !Link().JobSenderBusy() && CommandDone(); }));
      std::string received = Received(0).substr(before.size());
      for (std::size_t at; (at = received.find(pause)) != std::string::npos;) {
        received.erase(at, pause.size());
      }
      EXPECT_EQ(received, Padded(job));  // the whole job, each packet once
      EXPECT_TRUE(WaitUntil([&] {
        return std::any_of(reports_.begin(), reports_.end(), [](const Report& r) {
          return r.first == eskJobFinished && r.second > 0;
        });
      }));
      reports_.clear();
      cursor_ = 0;
    }
    EXPECT_EQ(boxes.Opened(), boxes_before + 1);
  }
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

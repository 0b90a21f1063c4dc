// The engraver link's threads against the simulated engravers, without the platform: a
// bank of engravers behind the device interface, a clock whose sleeps pass quickly, and
// boxes that answer at once. Plug events are delivered the way the hidden window does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "jobcompiler/engraver_link.h"
#include "portwire/engraver_bank.h"

namespace tessaroxa::jobcompiler {
namespace {

using portwire::EngraverBank;

// Serves both the device interface and the plug notifier from one EngraverBank, which is why the
// fixture passes it twice in LinkServices. InitParallel succeeds only when the bank reports that
// the engraver at that index answers.
class BankDevice final : public Ch341Device, public PlugNotifier {
 public:
  explicit BankDevice(EngraverBank& bank) : bank_(bank) {}
  bool OpenDevice(std::int32_t index) override { return bank_.Open(index); }
  void CloseDevice(std::int32_t index) override { bank_.Close(index); }
  bool ResetDevice(std::int32_t index) override { return bank_.Reset(index); }
  bool InitParallel(std::int32_t index) override { return bank_.Answers(index); }
  // The held throw is checked before the plain one, and each uses up one count. Only when both
  // counts are zero does the packet reach the bank, so a thrown write never adds to what the
  // engraver received.
  bool EppWriteData(std::int32_t index, const std::uint8_t* data, std::uint32_t& length) override {
    if (held_throwing_writes > 0) {
      --held_throwing_writes;
      std::unique_lock lock(lock_);
      held_ = true;
      // If the test never calls ReleaseWrite, the wait gives up after 10 seconds and the write
      // still throws, so a test cannot hang here.
      released_.wait_for(lock, std::chrono::seconds(10), [&] { return !held_; });
      throw std::runtime_error("the bridge failed");
    }
    if (throwing_writes > 0) {
      --throwing_writes;
      throw std::runtime_error("the bridge failed");
    }
    return bank_.Write(index, data, length);
  }
  bool GetInput(std::int32_t index, std::uint32_t& status) override {
    return bank_.Read(index, status);
  }
  // Register and Withdraw keep the set of indexes the link currently watches for plug events.
  // WatchScanKeepsNoDeviceOpen compares this set after Start and expects it to be empty after
  // Stop.
  void Register(std::int32_t index) override {
    std::lock_guard lock(lock_);
    registered_.insert(index);
  }
  void Withdraw(std::int32_t index) override {
    std::lock_guard lock(lock_);
    registered_.erase(index);
  }
  std::atomic<int> throwing_writes{0};
  // Writes that wait until released and then throw.
  std::atomic<int> held_throwing_writes{0};

  // Lets a test wait until the sender thread is blocked inside a held write before it queues more
  // work.
  bool WriteHeld() {
    std::lock_guard lock(lock_);
    return held_;
  }
  // The flag is cleared under the lock before the notify, so the waiting predicate sees it
  // whichever way the wake-up races.
  void ReleaseWrite() {
    {
      std::lock_guard lock(lock_);
      held_ = false;
    }
    released_.notify_all();
  }

  std::set<std::int32_t> Registered() {
    std::lock_guard lock(lock_);
    return registered_;
  }

 private:
  EngraverBank& bank_;
  std::mutex lock_;
  std::condition_variable released_;
  bool held_ = false;
  std::set<std::int32_t> registered_;
};

// Sleeps pass in a millisecond of real time; the clock counts them in full.
class QuickClock final : public LinkClock {
 public:
  // Real steady time plus every millisecond skipped by SleepMs, so the link sees the full length
  // of its waits. For example, SleepMs(500) takes about 1 ms of real time and adds 499, so NowMs
  // moves on by about 500.
  std::uint64_t NowMs() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
               std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
           skipped_;
  }
  void SleepMs(std::uint32_t ms) override {
    // A zero sleep does not sleep at all, and a 1 ms sleep is real and skips nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? 1 : 0));
    if (ms > 1) skipped_ += ms - 1;
  }

 private:
  std::atomic<std::uint64_t> skipped_{0};
};

// AskRetry records each text and always answers retry, so a write that keeps failing keeps being
// retried until the link is closed. AskNextJob counts each question and always declines.
class QuickBoxes final : public LinkBoxes {
 public:
  bool AskRetry(const std::u16string&, const std::u16string& text) override {
    std::lock_guard lock(lock_);
    retry_texts.push_back(text);
    return true;
  }
  bool AskNextJob(const std::u16string&, const std::u16string&) override {
    ++next_job_questions;
    return false;
  }
  void AnswerOpenRetryBox(bool) override {}
  void CancelOpenNextJobQuestion() override {}

  std::mutex lock_;
  std::vector<std::u16string> retry_texts;
  std::atomic<int> next_job_questions{0};
};

// The process priority class as the link leaves it: raised or normal.
class RecordingPriorities final : public ThreadPriorities {
 public:
  void SetCurrentThread(std::int32_t) override {}
  // Answers false without counting when the process is already raised. This makes raises the
  // number of real raises, and lets the tests check that every raise was followed by
  // RestoreProcess.
  bool RaiseProcess() override {
    if (process_raised) return false;
    process_raised = true;
    ++raises;
    return true;
  }
  void RestoreProcess() override { process_raised = false; }

  std::atomic<bool> process_raised{false};
  std::atomic<int> raises{0};
};

class WaitingSink final : public StatusSink {
 public:
  // Each report is stored under the lock and then every waiter is woken. WaitFor succeeds on a
  // matching report whether it was posted before the call or during the wait.
  bool PostStatus(TEngraverStatusKind kind, std::intptr_t value) override {
    {
      std::lock_guard lock(lock_);
      reports_.emplace_back(kind, value);
    }
    posted_.notify_all();
    return true;
  }
  bool WaitFor(TEngraverStatusKind kind, std::intptr_t value) {
    std::unique_lock lock(lock_);
    return posted_.wait_for(lock, std::chrono::seconds(10), [&] { return Count(kind, value) > 0; });
  }
  std::size_t CountOf(TEngraverStatusKind kind, std::intptr_t value) {
    std::lock_guard lock(lock_);
    return Count(kind, value);
  }

 private:
  // Counts matching reports and expects the caller to hold lock_.
  std::size_t Count(TEngraverStatusKind kind, std::intptr_t value) const {
    std::size_t n = 0;
    for (const auto& report : reports_) n += report == std::pair(kind, value) ? 1 : 0;
    return n;
  }
  std::mutex lock_;
  std::condition_variable posted_;
  std::vector<std::pair<TEngraverStatusKind, std::intptr_t>> reports_;
};

// Polls up to 2000 times at 5 ms, which is about 10 seconds, and answers false if the condition
// never held.
template <typename Condition>
bool WaitUntil(Condition condition) {
  for (int i = 0; i < 2000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The members are built in declaration order, so link comes last: the bank, device, clock, boxes,
// priorities, sink and state it refers to exist before it and outlive it. Idle means neither
// sender is busy and no command waits in a slot.
struct LinkFixture {
  explicit LinkFixture(std::int32_t engravers) : bank(engravers) {}
  void Start() { link.Start(nullptr); }
  std::string Received(std::int32_t index) { return bank.Received(index).value_or("<none>"); }
  bool Idle() {
    return !link.JobSenderBusy() && !link.CommandSenderBusy() && !link.Queue().AnyCommandQueued();
  }

  EngraverBank bank;
  BankDevice device{bank};
  QuickClock clock;
  QuickBoxes boxes;
  RecordingPriorities priorities;
  WaitingSink sink;
  TLibraryState state;
  EngraverLink link{state, LinkServices{device, device, clock, boxes, priorities, sink}};
};

TEST(EngraverLinkTest, WatchScanKeepsNoDeviceOpen) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> silent;  // attached, but their status cannot be read
    std::int32_t watch;
  };
  // Silent engravers are attached but fail the next 1000 reads. The expected watch index is the
  // first index that is not silent: 0 when nothing is attached, 2 when 0 and 1 are silent, and
  // kNoDevice when all eight are.
  const Case cases[] = {
      {"none attached", {}, 0},
      {"two silent", {0, 1}, 2},
      {"all silent", {0, 1, 2, 3, 4, 5, 6, 7}, kNoDevice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkFixture f(0);
    for (std::int32_t i : c.silent) {
      f.bank.Attach(i);
      f.bank.FailReads(i, 1000);
    }
    f.Start();
    EXPECT_FALSE(f.link.EngraverOpen());
    EXPECT_EQ(f.link.WatchIndex(), c.watch);
    const std::set<std::int32_t> expected =
        c.watch == kNoDevice ? std::set<std::int32_t>{} : std::set<std::int32_t>{c.watch};
    EXPECT_EQ(f.device.Registered(), expected);
    // Scanning may open an engraver to read its status, but none may stay open afterwards.
    for (std::int32_t i = 0; i < 8; ++i) EXPECT_FALSE(f.bank.IsOpen(i)) << i;
    EXPECT_TRUE(f.link.Stop());
    EXPECT_TRUE(f.device.Registered().empty());
  }
}

TEST(EngraverLinkTest, RemovalClosesOnlyAnEngraverThatNoLongerAnswers) {
  LinkFixture f(2);
  f.Start();
  ASSERT_EQ(f.link.DeviceIndex(), 0);
  f.link.OnPlugEvent(kPlugRemoved);  // another device went: the engraver still answers
  EXPECT_EQ(f.link.DeviceIndex(), 0);
  EXPECT_EQ(f.sink.CountOf(eskDevice, 0), 0u);
  // After the engraver is detached, two removal events still give exactly one eskDevice 0 report,
  // and the link then watches index 0 again without keeping index 1 open.
  f.bank.Detach(0);
  f.link.OnPlugEvent(kPlugRemoved);
  f.link.OnPlugEvent(kPlugRemoved);
  EXPECT_FALSE(f.link.EngraverOpen());
  EXPECT_EQ(f.sink.CountOf(eskDevice, 0), 1u);
  EXPECT_EQ(f.link.WatchIndex(), 0);
  EXPECT_FALSE(f.bank.IsOpen(1));
  f.link.OnPlugEvent(kPlugRemovalPending);
  f.link.OnPlugEvent(kPlugArrived);  // the other engraver is found now
  EXPECT_EQ(f.link.DeviceIndex(), 1);
  EXPECT_TRUE(f.sink.WaitFor(eskReady, 1));
}

// An empty stop or pause with no job in transfer must write nothing. An empty home must go out as
// its prefix padded to one 30-character packet with 'F'. None of the cases may report a stop or a
// pause.
TEST(EngraverLinkTest, BareStopAndPauseGoOutOnlyWhileAJobIsSent) {
  struct Case {
    CommandSlot slot;
    bool sent;
  };
  const Case cases[] = {
      {CommandSlot::kStop, false},
      {CommandSlot::kPauseResume, false},
      {CommandSlot::kHome, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.slot));
    LinkFixture f(1);
    f.Start();
    f.link.Queue().QueueCommand(c.slot, "");
    ASSERT_TRUE(WaitUntil([&] { return f.Idle(); }));
    std::string prefix(CommandPrefix(c.slot));
    prefix.resize(30, 'F');
    EXPECT_EQ(f.Received(0) == prefix, c.sent) << f.Received(0);
    EXPECT_EQ(f.sink.CountOf(eskStopped, 0), 0u);
    EXPECT_EQ(f.sink.CountOf(eskPaused, 1), 0u);
    EXPECT_FALSE(f.link.JobPaused());
  }
}

TEST(EngraverLinkTest, JobEndAsksForTheNextJobAndCancelReturnsToTheOrigin) {
  LinkFixture f(1);
  f.Start();
  f.state.Origin = {1.0, 2.0};
  // Two jobs are queued. After the first one ends, AskNextJob declines, so the second entry stays
  // in the queue and the head is moved back to the origin, which is the move that ends in "S1PF".
  for (const char* text : {"ICV2450321R100S0B100ER10FNSE", "ICV2450321R100S0B100ET10FNSE"}) {
    f.state.JobText = text;
    ASSERT_TRUE(f.link.Queue().QueueCompiledJob(TJobSettings{}));
  }
  ASSERT_TRUE(f.link.Queue().StartNextJob());
  // The move back to the origin goes out after the question.
  ASSERT_TRUE(WaitUntil([&] {
    return f.boxes.next_job_questions == 1 && f.Received(0).find("S1PF") != std::string::npos &&
           f.Idle();
  })) << f.Received(0);
  EXPECT_EQ(f.link.Queue().Entries().size(), 1u);
  EXPECT_EQ(f.link.JobCount(), 1);
  // The shared state is read under the queue's lock, the same lock the link's threads use.
  std::lock_guard lock(f.link.Queue().Lock());
  // The head must end at the origin converted to steps at the state's DPI.
  EXPECT_EQ(f.state.HeadPosition, MmPointToSteps(f.state.Origin, f.state.SystemDPI));
  EXPECT_EQ(f.sink.CountOf(eskJobFinished, 0), 0u);
  EXPECT_TRUE(f.boxes.retry_texts.empty());
}

TEST(EngraverLinkTest, ClosingEndsATransferThatCannotWrite) {
  LinkFixture f(1);
  f.Start();
  // Practically every write fails, and AskRetry always retries. Only SetClosing together with
  // ClearAll can end the sender's loop, and Stop must then succeed.
  f.bank.FailWrites(0, 1000000);
  f.state.JobText = "ICV2450321R100S0B100ER10FNSE";
  ASSERT_TRUE(f.link.Queue().QueueCompiledJob(TJobSettings{}));
  ASSERT_TRUE(f.link.Queue().StartNextJob());
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard lock(f.boxes.lock_);
    return !f.boxes.retry_texts.empty();
  }));
  f.link.SetClosing(true);
  f.link.Queue().ClearAll();
  EXPECT_TRUE(WaitUntil([&] { return !f.link.JobSenderBusy(); }));
  EXPECT_TRUE(f.link.Stop());
}

TEST(EngraverLinkTest, PauseHoldsTheJobAndResumeOrStopReleasesIt) {
  for (const bool resume : {true, false}) {
    SCOPED_TRACE(resume ? "resume" : "stop");
    LinkFixture f(1);
    f.Start();
    f.state.JobText = "ICV2450321R100S0B100ER10FNSE";
    ASSERT_TRUE(f.link.Queue().QueueCompiledJob(TJobSettings{}));
    // Holding the engraver busy for 300 polls keeps the transfer running long enough for the pause
    // to arrive while the job is still being sent.
    f.bank.HoldBusy(0, 300);
    ASSERT_TRUE(f.link.Queue().StartNextJob());
    ASSERT_TRUE(WaitUntil([&] { return f.link.JobCount() == 1; }));
    f.link.Queue().QueueCommand(CommandSlot::kPauseResume, "");
    ASSERT_TRUE(f.sink.WaitFor(eskPaused, 1));
    // After eskPaused 1, the job sender stays busy while it is held at the pause, and the pause
    // command itself has finished.
    ASSERT_TRUE(WaitUntil([&] { return f.link.HeldAtPause() && !f.link.CommandBusy(); }));
    EXPECT_TRUE(f.link.JobSenderBusy());
    if (resume) {
      f.link.Queue().QueueCommand(CommandSlot::kPauseResume, "");
      ASSERT_TRUE(f.sink.WaitFor(eskPaused, 0));
    } else {
      f.link.Queue().QueueCommand(CommandSlot::kStop, "");
    }
    EXPECT_TRUE(WaitUntil([&] { return f.Idle(); }));
    EXPECT_FALSE(f.link.JobPaused());
    EXPECT_FALSE(f.link.HeldAtPause());
    // Resuming reports no stop. Stopping reports exactly one eskStopped 0, and in both cases the
    // pause is released.
    EXPECT_EQ(f.sink.CountOf(eskStopped, 0), resume ? 0u : 1u);
    EXPECT_TRUE(f.link.Stop());
  }
}

TEST(EngraverLinkTest, AJobEndedByAnExceptionIsEndedReportedAndTheHeadCountsAsHome) {
  LinkFixture f(1);
  f.Start();
  const std::string job = "ICV2450321R100S0B100ER10FNSE";
  f.state.JobText = job;
  ASSERT_TRUE(f.link.Queue().QueueCompiledJob(TJobSettings{}));
  {
    std::lock_guard lock(f.link.Queue().Lock());
    // The head and the job's start are set away from home, so the test can show that the failed
    // job resets them.
    f.state.HeadPosition = {500, 600};  // where the last job left it
    f.state.Live.StartX = 500;
    f.state.Live.StartY = 600;
  }
  // The job's first write throws. The job must still be reported as finished with 0, and the head
  // position is set to (0, 0).
  f.device.throwing_writes = 1;
  ASSERT_TRUE(f.link.Queue().StartNextJob());
  EXPECT_TRUE(f.sink.WaitFor(eskJobFinished, 0));
  ASSERT_TRUE(WaitUntil([&] { return f.Idle(); }));
  {
    std::lock_guard lock(f.link.Queue().Lock());
    EXPECT_EQ(f.state.HeadPosition, (TPoint{0, 0}));
  }
  EXPECT_FALSE(f.link.JobPaused());

  // The sender takes the next job as if nothing had happened.
  const std::size_t before = f.Received(0).size();
  f.state.JobText = job;
  ASSERT_TRUE(f.link.Queue().QueueCompiledJob(TJobSettings{}));
  ASSERT_TRUE(f.link.Queue().StartNextJob());
  // Idle can hold before the sender has taken the job: wait for what it sent too.
  ASSERT_TRUE(WaitUntil([&] { return f.Idle() && f.Received(0).size() >= before + 30; }));
  // The 28-character job text is padded with two 'F' to one 30-character packet. It must be the
  // only text added, and there must be no second eskJobFinished 0.
  std::string padded = job;
  padded.resize(30, 'F');
  EXPECT_EQ(f.Received(0).substr(before), padded);
  EXPECT_EQ(f.sink.CountOf(eskJobFinished, 0), 1u);
  EXPECT_TRUE(f.link.Stop());
}

TEST(EngraverLinkTest, AThreadEndedByAnExceptionIsReported) {
  LinkFixture f(1);
  std::mutex lock;
  std::vector<std::string> faults;
  f.link.SetFaultReporter([&](const char* what) {
    std::lock_guard guard(lock);
    faults.emplace_back(what);
  });
  f.link.Start([] { throw std::runtime_error("the compile failed"); });
  ASSERT_TRUE(f.link.StartCompile());
  EXPECT_TRUE(WaitUntil([&] {
    std::lock_guard guard(lock);
    return !faults.empty();
  }));
  std::lock_guard guard(lock);
  EXPECT_EQ(faults, std::vector<std::string>{"the compile failed"});
}

TEST(EngraverLinkTest, ACommandEndedByAnExceptionHandsOverTheCommandWaitingInItsSlot) {
  LinkFixture f(1);
  f.Start();
  ASSERT_TRUE(WaitUntil([&] { return f.Idle(); }));
  const std::size_t before = f.Received(0).size();
  // The home command's write blocks until released and then throws, so the home packet never
  // reaches the bank.
  f.device.held_throwing_writes = 1;
  f.link.Queue().QueueCommand(CommandSlot::kHome, "");
  ASSERT_TRUE(WaitUntil([&] { return f.device.WriteHeld(); }));
  // The unlock waits in its slot while the home command is being sent.
  f.link.Queue().QueueCommand(CommandSlot::kUnlockMotors, "");
  // The unlock command waits in its own slot while the sender is blocked. After the release and
  // the throw, the unlock must still be sent, and it must be the only packet added.
  EXPECT_TRUE(f.link.Queue().AnyCommandQueued());
  f.device.ReleaseWrite();
  std::string unlock(CommandPrefix(CommandSlot::kUnlockMotors));
  unlock.resize(30, 'F');
  ASSERT_TRUE(WaitUntil([&] { return f.Idle(); }));
  EXPECT_EQ(f.Received(0).substr(before), unlock);

  // The next command is served as usual.
  f.link.Queue().QueueCommand(CommandSlot::kHome, "");
  // A later home command follows the unlock packet, at offset before + 30.
  ASSERT_TRUE(WaitUntil([&] { return f.Idle() && f.Received(0).size() > before + 30; }));
  std::string home(CommandPrefix(CommandSlot::kHome));
  home.resize(30, 'F');
  EXPECT_EQ(f.Received(0).substr(before + 30), home);
  EXPECT_TRUE(f.link.Stop());
}

TEST(EngraverLinkTest, ACompileEndedByAnExceptionLetsTheNextCompileStart) {
  LinkFixture f(1);
  std::atomic<int> compiles{0};
  f.link.Start([&] {
    // Only the first compile throws. CompileRunning must fall back to false after the exception,
    // or StartCompile would refuse the second compile.
    if (compiles++ == 0) throw std::runtime_error("the compile failed");
  });
  ASSERT_TRUE(f.link.StartCompile());
  ASSERT_TRUE(WaitUntil([&] { return compiles == 1 && !f.link.CompileRunning(); }));
  ASSERT_TRUE(f.link.StartCompile());
  EXPECT_TRUE(WaitUntil([&] { return compiles == 2 && !f.link.CompileRunning(); }));
  EXPECT_TRUE(f.link.Stop());
}

TEST(EngraverLinkTest, AJobEndedByAnExceptionRestoresTheProcessPriority) {
  LinkFixture f(1);
  f.Start();
  // AntiDisturb makes the link raise the process priority for a transfer.
  f.state.AntiDisturb = true;
  const std::string job = "ICV2450321R100S0B100ER10FNSE";
  f.state.JobText = job;
  ASSERT_TRUE(f.link.Queue().QueueCompiledJob(TJobSettings{}));
  f.device.throwing_writes = 1;
  ASSERT_TRUE(f.link.Queue().StartNextJob());
  ASSERT_TRUE(f.sink.WaitFor(eskJobFinished, 0));
  ASSERT_TRUE(WaitUntil([&] { return f.Idle(); }));
  // Even though the transfer threw, the priority was raised once and then restored.
  EXPECT_EQ(f.priorities.raises, 1);
  EXPECT_FALSE(f.priorities.process_raised);

  // The next job raises it again for its transfer and restores it afterwards.
  f.state.JobText = job;
  ASSERT_TRUE(f.link.Queue().QueueCompiledJob(TJobSettings{}));
  ASSERT_TRUE(f.link.Queue().StartNextJob());
  ASSERT_TRUE(WaitUntil([&] { return f.Idle(); }));
  // The second job raises the priority once more and restores it again. Its success adds no
  // eskJobFinished 0, so the single one counted comes from the failed job.
  EXPECT_EQ(f.priorities.raises, 2);
  EXPECT_FALSE(f.priorities.process_raised);
  EXPECT_EQ(f.sink.CountOf(eskJobFinished, 0), 1u);
  EXPECT_TRUE(f.link.Stop());
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

// The thread example of docs/framework.md, run as a test so that the page stays true:
// threads of a derived class deleted before they started, while they run and after they
// finished.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "framework/module_win.h"
#include "framework/thread_win.h"

namespace tessaroxa::framework {
namespace {

// --- example begins ---
// Counts in a member of its own until told to stop. Execute uses that member, so the
// destructor stops the thread and waits for it before the member goes.
class CountingThread : public TThread {
 public:
  ~CountingThread() override { TerminateAndWait(); }

  std::vector<int> counts;  // written only by Execute while the thread runs

 protected:
  void Execute() override {
    while (!Terminated()) {
      counts.push_back(static_cast<int>(counts.size()));
      if (counts.size() > 1000) counts.clear();
    }
  }
};
// --- example ends ---

// The example's thread with what the test looks at: whether Execute ran and ended.
class WatchedThread : public CountingThread {
 public:
  WatchedThread(std::atomic<int>& executes, std::atomic<int>& ends)
      : executes_(executes), ends_(ends) {}
  ~WatchedThread() override { TerminateAndWait(); }

  std::atomic<bool> running{false};

 protected:
  void Execute() override {
    ++executes_;
    running = true;
    CountingThread::Execute();
    ++ends_;
  }

 private:
  std::atomic<int>& executes_;
  std::atomic<int>& ends_;
};

TEST(DocsThreadExampleTest, ThreadsAreDeletedSafelyWhetherNeverStartedRunningOrFinished) {
  InitializeFramework();
  enum class When { kNeverStarted, kRunning, kFinished };
  const struct {
    const char* name;
    When when;
    int executes;
  } cases[] = {
      {"never started", When::kNeverStarted, 0},
      {"running", When::kRunning, 1},
      {"finished", When::kFinished, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<int> executes{0}, ends{0};
    auto* thread = TThread::Create<WatchedThread>(c.when == When::kNeverStarted, executes, ends);
    if (c.when == When::kRunning) {
      HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
      for (int i = 0; i < 1000 && !thread->running; ++i) WaitServingCalls(never, 5);
      CloseHandle(never);
      ASSERT_TRUE(thread->running);
    }
    if (c.when == When::kFinished) {
      thread->Terminate();
      thread->WaitFor();
    }
    delete thread;
    // Execute ended before the thread's object went, or never ran.
    EXPECT_EQ(executes, c.executes);
    EXPECT_EQ(ends, c.executes);
  }
}

// A class that keeps nothing Execute needs may be deleted without stopping the thread
// first; one that never started then ends without running Execute.
class PlainThread : public TThread {
 public:
  explicit PlainThread(std::atomic<int>& executes) : executes_(executes) {}

 protected:
  void Execute() override { ++executes_; }

 private:
  std::atomic<int>& executes_;
};

TEST(DocsThreadExampleTest, ANeverStartedThreadDeletedWithoutStoppingNeverRunsExecute) {
  std::atomic<int> executes{0};
  delete TThread::Create<PlainThread>(true, executes);
  EXPECT_EQ(executes, 0);
}

}  // namespace
}  // namespace tessaroxa::framework

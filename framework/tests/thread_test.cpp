// Worker threads and calls synchronised with the main thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "framework/module_win.h"
#include "framework/thread_win.h"

namespace tessaroxa::framework {
namespace {

// Calls Synchronize up to three times, stopping early once terminated. Each call records the
// thread it ran on, and the count becomes the return value that WaitFor hands back.
class SyncingThread : public TThread {
 public:
  std::vector<DWORD> threadsSeen;
  int calls = 0;

 protected:
  void Execute() override {
    for (int i = 0; i < 3 && !Terminated(); ++i) {
      Synchronize([this] {
        threadsSeen.push_back(GetCurrentThreadId());
        ++calls;
      });
    }
    SetReturnValue(calls);
  }
};

TEST(ThreadTest, SynchronisedCallsRunOnTheMainThreadWhileItWaitsForTheWorker) {
  InitializeFramework();
  ASSERT_TRUE(IsMainThread());
  auto* thread = TThread::Create<SyncingThread>(false);
  EXPECT_EQ(thread->WaitFor(), 3);  // would deadlock if waiting did not serve the calls
  // All three calls ran on the test's thread while it was blocked in WaitFor.
  EXPECT_EQ(thread->threadsSeen, std::vector<DWORD>(3, GetCurrentThreadId()));
  delete thread;
}

TEST(ThreadTest, ASuspendedThreadRunsOnlyOnceStarted) {
  InitializeFramework();
  auto* thread = TThread::Create<SyncingThread>(true);
  // A thread made after it and let run goes to its end, its calls served on the way;
  // the held one made none.
  auto* started = TThread::Create<SyncingThread>(false);
  EXPECT_EQ(started->WaitFor(), 3);
  delete started;
  EXPECT_EQ(thread->calls, 0);
  EXPECT_FALSE(thread->Finished());
  // Nor can it have: its system thread was never resumed.
  EXPECT_EQ(SuspendThread(thread->Handle()), 1u);
  ResumeThread(thread->Handle());
  thread->Start();
  thread->WaitFor();
  EXPECT_EQ(thread->calls, 3);
  delete thread;
}

// Loops until Terminated, so it ends only when asked.
class WaitingThread : public TThread {
 public:
  std::atomic<int> loops{0};

 protected:
  void Execute() override {
    while (!Terminated()) {
      ++loops;
      Sleep(1);
    }
  }
};

TEST(ThreadTest, TerminateAsksTheThreadToEndAndFreeingWaitsForIt) {
  auto* thread = TThread::Create<WaitingThread>(false);
  thread->SetPriority(THREAD_PRIORITY_BELOW_NORMAL);
  EXPECT_EQ(thread->Priority(), THREAD_PRIORITY_BELOW_NORMAL);
  while (thread->loops == 0) Sleep(1);
  delete thread;  // terminates and waits; must return
}

class ThrowingThread : public TThread {
 protected:
  void Execute() override {
    // The exception thrown on the main thread is carried back to the worker, escapes Execute and
    // is kept as the thread's FatalException.
    Synchronize([] { throw std::runtime_error("on the main thread"); });
  }
};

TEST(ThreadTest, ExceptionsOfSynchronisedCallsReachTheWorker) {
  InitializeFramework();
  auto* thread = TThread::Create<ThrowingThread>(false);
  thread->WaitFor();
  ASSERT_TRUE(thread->FatalException());
  try {
    std::rethrow_exception(thread->FatalException());
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "on the main thread");
  }
  delete thread;
}

TEST(ThreadTest, ASelfFreeingThreadReportsItsEndOnTheMainThread) {
  InitializeFramework();
  // A manual-reset event, unsignalled, that OnTerminate sets. The thread frees itself, so it is
  // not deleted here, and the wait below must serve its three synchronised calls and the report.
  HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD reportedOn = 0;
  auto* thread = TThread::Create<SyncingThread>(true);
  thread->SetFreeOnTerminate(true);
  thread->OnTerminate = [&](TThread*) {
    reportedOn = GetCurrentThreadId();
    SetEvent(ended);
  };
  thread->Start();
  ASSERT_EQ(WaitServingCalls(ended, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(reportedOn, GetCurrentThreadId());
  CloseHandle(ended);
}

TEST(ThreadTest, SynchronizeOnTheMainThreadRunsAtOnce) {
  InitializeFramework();
  int runs = 0;
  // On the main thread the call runs directly, and Synchronize returns true.
  EXPECT_TRUE(Synchronize([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
}

class ReportingThread : public TThread {
 public:
  bool ran = true;

 protected:
  void Execute() override {
    ran = framework::Synchronize([] {});
  }
};

TEST(ThreadTest, AfterFinalizingNoCallReachesTheMainThreadAndNothingHangs) {
  InitializeFramework();
  // After FinalizeFramework this thread is no longer the main thread. A worker's Synchronize then
  // returns false without waiting; ran starts true, so false shows the call was refused.
  // InitializeFramework makes this thread the main one again.
  FinalizeFramework();
  EXPECT_FALSE(IsMainThread());
  auto* thread = TThread::Create<ReportingThread>(false);
  thread->WaitFor();
  EXPECT_FALSE(thread->ran);
  delete thread;
  InitializeFramework();
  EXPECT_TRUE(IsMainThread());
}

TEST(ThreadTest, WaitingServesCallsUntilTheTimeout) {
  InitializeFramework();
  HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // With nothing signalling the event, the wait ends with WAIT_TIMEOUT after 30 ms.
  EXPECT_EQ(WaitServingCalls(never, 30), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(never);
}

}  // namespace
}  // namespace tessaroxa::framework

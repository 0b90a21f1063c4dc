// The file view's workers seen from inside: a stand-in worker records its priority
// at each thumbnail and can make one thumbnail as slow as a huge picture, loading
// until it is told to stop.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "controls/status_bar_win.h"
#include "controls/tests/thumb_views_fixture_win.h"
#include "controls/thumb_view_workers_win.h"
#include "controls/thumb_views_win.h"

namespace tessaroxa::controls {
namespace {

using test_support::TempFolder;

using test_support::PumpUntil;
using test_support::ThumbViewsTest;

// What the stand-in workers saw, shared with the test.
struct WorkerProbe {
  std::wstring slowName;  // the first thumbnail of this file loads until stopped or released
  HANDLE slowStarted = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE slowRelease = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> slowTaken{false};
  std::atomic<bool> stopSeen{false};
  std::atomic<int> priorityAfterStop{THREAD_PRIORITY_ERROR_RETURN};
  std::mutex lock;
  std::vector<int> priorities;

  ~WorkerProbe() {
    CloseHandle(slowStarted);
    CloseHandle(slowRelease);
  }
  std::vector<int> Priorities() {
    std::lock_guard<std::mutex> guard(lock);
    return priorities;
  }
};

class ProbedWorker : public TQelFileviewThread {
 public:
  ProbedWorker(TQelUnicodeCustomview* view, int mode, WorkerProbe& probe)
      : TQelFileviewThread(view, mode), probe_(probe) {}

 protected:
  HBITMAP Picture(const std::wstring& name, bool& owned) override {
    {
      std::lock_guard<std::mutex> guard(probe_.lock);
      probe_.priorities.push_back(GetThreadPriority(GetCurrentThread()));
    }
    if (name != probe_.slowName || probe_.slowTaken.exchange(true))
      return TQelFileviewThread::Picture(name, owned);
    SetEvent(probe_.slowStarted);
    // The loader reads the stop flag as it works; bounded like any wait of a test.
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (!std::atomic_ref<bool>(abort_).load() &&
           WaitForSingleObject(probe_.slowRelease, 0) != WAIT_OBJECT_0 &&
           GetTickCount64() < deadline)
      Sleep(1);
    probe_.stopSeen = std::atomic_ref<bool>(abort_).load();
    HBITMAP picture = TQelFileviewThread::Picture(name, owned);
    probe_.priorityAfterStop = GetThreadPriority(GetCurrentThread());
    return picture;
  }

 private:
  WorkerProbe& probe_;
};

class ProbedFileview : public TQelUnicodeFileview {
 public:
  ProbedFileview(framework::TComponent* owner, WorkerProbe& probe)
      : TQelUnicodeFileview(owner), probe_(probe) {}

 protected:
  TQelCustomThread* MakeWorker(int mode) override { return new ProbedWorker(this, mode, probe_); }

 private:
  WorkerProbe& probe_;
};

class ThumbViewWorkersTest : public ThumbViewsTest {
 protected:
  // The views go before the probe their workers write to.
  void TearDown() override {
    for (ProbedFileview* view : views) delete view;
    ThumbViewsTest::TearDown();
  }

  ProbedFileview* MakeProbedView() {
    auto* view = new ProbedFileview(&form, probe);
    view->SetParent(&form);
    view->BeginLoading();
    view->EndLoading();
    view->SetBounds(200, 4, view->Width(), 440);
    views.push_back(view);
    return view;
  }

  WorkerProbe probe;
  std::vector<ProbedFileview*> views;
};

TEST_F(ThumbViewWorkersTest, ARebuildStopsAWorkerInTheMiddleOfASlowThumbnail) {
  TempFolder dir(L"tessaroxa_view_slow");
  for (const wchar_t* name : {L"a.bmp", L"b.bmp", L"c.bmp"}) WriteBmp(dir.path() + name, 8, 8, 0);
  probe.slowName = L"b.bmp";
  ShowForm();
  auto* status = new TQelUnicodeStatusBar(&form);
  status->SetParent(&form);
  status->SetProgressBar(true);
  auto* view = MakeProbedView();
  view->LinkedStatusBar = status;
  view->SetDirectory(dir.path());
  ASSERT_TRUE(
      PumpUntil([&] { return WaitForSingleObject(probe.slowStarted, 0) == WAIT_OBJECT_0; }));

  view->RefreshItems(0);
  ASSERT_TRUE(Shows(*view, {L"a.bmp", L"b.bmp", L"c.bmp"}));
  EXPECT_TRUE(probe.stopSeen);
  // A stopped worker runs on at normal priority, so that it ends soon.
  EXPECT_EQ(probe.priorityAfterStop, THREAD_PRIORITY_NORMAL);
  for (int i = 0; i < view->TileCount(); ++i) EXPECT_NE(view->Tile(i)->Bitmap(), nullptr);
  EXPECT_EQ(status->PrgBarPosition(), status->PrgBarMax());
}

struct PriorityCase {
  const char* name;
  bool shown;
  int priority;
};

TEST_F(ThumbViewWorkersTest, AWorkerRunsBelowNormalForAShownViewAndIdleForAHiddenOne) {
  TempFolder dir(L"tessaroxa_view_priority");
  for (const wchar_t* name : {L"a.bmp", L"b.bmp"}) WriteBmp(dir.path() + name, 8, 8, 0);
  ShowForm();
  const PriorityCase cases[] = {
      {"shown", true, THREAD_PRIORITY_BELOW_NORMAL},
      {"hidden", false, THREAD_PRIORITY_IDLE},
  };
  for (const PriorityCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard<std::mutex> guard(probe.lock);
      probe.priorities.clear();
    }
    auto* view = MakeProbedView();
    view->SetVisible(c.shown);
    view->SetDirectory(dir.path());
    ASSERT_TRUE(Shows(*view, {L"a.bmp", L"b.bmp"}));
    EXPECT_EQ(probe.Priorities(), std::vector<int>(2, c.priority));
    // Filling it left a hidden view's window hidden.
    EXPECT_EQ(IsWindowVisible(view->Handle()) != FALSE, c.shown);
  }
}

TEST_F(ThumbViewWorkersTest, AViewHiddenMidRunDropsItsWorkerToIdle) {
  TempFolder dir(L"tessaroxa_view_hidden");
  for (const wchar_t* name : {L"a.bmp", L"b.bmp", L"c.bmp"}) WriteBmp(dir.path() + name, 8, 8, 0);
  probe.slowName = L"b.bmp";
  ShowForm();
  auto* view = MakeProbedView();
  view->SetDirectory(dir.path());
  ASSERT_TRUE(
      PumpUntil([&] { return WaitForSingleObject(probe.slowStarted, 0) == WAIT_OBJECT_0; }));
  view->SetVisible(false);
  SetEvent(probe.slowRelease);
  ASSERT_TRUE(Shows(*view, {L"a.bmp", L"b.bmp", L"c.bmp"}));
  const std::vector<int> priorities = probe.Priorities();
  ASSERT_EQ(priorities.size(), 3u);
  EXPECT_EQ(priorities[0], THREAD_PRIORITY_BELOW_NORMAL);  // the first tile, shown
  EXPECT_EQ(priorities[1], THREAD_PRIORITY_BELOW_NORMAL);  // the slow one, hidden during it
  EXPECT_EQ(priorities[2], THREAD_PRIORITY_IDLE);          // the tile after it
}

}  // namespace
}  // namespace tessaroxa::controls

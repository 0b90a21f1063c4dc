// Background anti-aliasing under Wine on the small test page: pictures arrive for
// unchanged seals, never for seals changed, resized, hidden or freed while their worker
// renders, at most two workers exist, and shutdown ends every thread. Every wait is
// bounded; the workers are held mid-render by taking the renderers' mutex.
#include "sealmodel/anti_aliasing_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/tests/message_pump_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/tests/record_fixtures.h"
#include "sealmodel/tests/smoothing_waits_win.h"
#include "sealmodel/tests/test_page_win.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;
using test_support::TestPage;

using test_support::kBoundMs;

// Serves messages (and so synchronised calls) until `done` or the bound.
bool DispatchUntil(const std::function<bool()>& done) {
  return test_support::PumpMessagesUntil(done, kBoundMs, test_support::DispatchWaitingMessages, 20);
}

class AntiAliasingTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitializeSealModel());
    FillDefaultTexts();
    GAntiAliased = true;
    GDrawQuality = 4;
    ASSERT_NE(AntiAliasedManager(), nullptr);
  }
  void TearDown() override {
    ReleaseRenderers();
    if (AntiAliasedManager() != nullptr) {
      EXPECT_TRUE(DispatchUntil([] { return AntiAliasedManager()->WorkerCount() == 0; }));
    }
    GAntiAliased = false;
    ClearUnitTexts();
  }

  // Holds every worker before it renders.
  void HoldRenderers() {
    ASSERT_EQ(WaitForSingleObject(AntiAliasedManager()->Mutex(), kBoundMs), WAIT_OBJECT_0);
    held_ = true;
  }
  void ReleaseRenderers() {
    if (held_) ReleaseMutex(AntiAliasedManager()->Mutex());
    held_ = false;
  }
  static bool WorkerStarted() { return AntiAliasedManager()->WorkerCount() > 0; }
  static bool NoWorkers() { return AntiAliasedManager()->WorkerCount() == 0; }

  bool held_ = false;
};

TEST_F(AntiAliasingTest, SmoothPicturesArriveWithAtMostTwoWorkers) {
  TestPage page;
  std::vector<TQelSealObj*> seals;
  for (int i = 0; i < 5; ++i) {
    TQelSealObj& seal = page.AddSeal({ekEllipse, ekStar});
    seal.SetBoundsMm(2.0 + 8 * i, 2.0, 30, 30);
    seals.push_back(&seal);
  }
  TQelSealObj& film = page.AddSeal({});
  film.SetBoolean(0, true);
  for (TQelSealObj* seal : seals) RequestSmoothing(*seal);
  RequestSmoothing(film);
  EXPECT_FALSE(AntiAliasedManager()->Queued(&film));
  ASSERT_TRUE(DispatchUntil([&] {
    return std::all_of(seals.begin(), seals.end(),
                       [](TQelSealObj* s) { return s->HasSmoothPicture(); });
  }));
  EXPECT_LE(AntiAliasedManager()->PeakWorkerCount(), 2);
  for (TQelSealObj* seal : seals) EXPECT_FALSE(seal->SmoothStale());
  EXPECT_FALSE(film.HasSmoothPicture());
  // A smooth seal is not asked for again until it changes.
  EXPECT_FALSE(CanSmooth(*seals[0]));
  RefreshSmoothing(*seals[0]);
  EXPECT_TRUE(seals[0]->SmoothStale());
}

// A request made while both workers are busy does not wake the manager: the end of a
// worker does, and the seal still gets its picture.
TEST_F(AntiAliasingTest, ARequestWhileBothWorkersAreBusyIsServedWhenOneEnds) {
  TestPage page;
  std::vector<TQelSealObj*> seals;
  for (int i = 0; i < 3; ++i) {
    TQelSealObj& seal = page.AddSeal({ekEllipse, ekStar});
    seal.SetBoundsMm(2.0 + 8 * i, 2.0, 30, 30);
    seals.push_back(&seal);
  }
  HoldRenderers();
  RequestSmoothing(*seals[0]);
  RequestSmoothing(*seals[1]);
  ASSERT_TRUE(DispatchUntil([] { return AntiAliasedManager()->WorkerCount() == 2; }));
  RequestSmoothing(*seals[2]);
  EXPECT_TRUE(AntiAliasedManager()->Queued(seals[2]));
  ReleaseRenderers();
  ASSERT_TRUE(DispatchUntil([&] {
    return std::all_of(seals.begin(), seals.end(),
                       [](TQelSealObj* s) { return s->HasSmoothPicture(); });
  }));
  EXPECT_LE(AntiAliasedManager()->PeakWorkerCount(), 2);
}

TEST_F(AntiAliasingTest, QualityTwoDrawsDirectly) {
  GDrawQuality = 2;
  TestPage page;
  TQelSealObj& seal = page.AddSeal({ekEllipse});
  RequestSmoothing(seal);
  ASSERT_TRUE(DispatchUntil([&] { return !AntiAliasedManager()->Queued(&seal) && NoWorkers(); }));
  EXPECT_FALSE(seal.HasSmoothPicture());
}

// Each way a seal can change under a rendering worker: the worker ends and the seal
// gets no picture.
TEST_F(AntiAliasingTest, ASealChangedWhileItsWorkerRendersGetsNoPicture) {
  struct Case {
    const char* name;
    std::function<void(TestPage&, TQelSealObj*&)> change;
  };
  const Case cases[] = {
      {"changed",
       [](TestPage&, TQelSealObj*& s) { s->Elements()[0]->SetInteger(acColor, 0x00FF00); }},
      {"resized", [](TestPage&, TQelSealObj*& s) { s->SetSize(20, 25); }},
      {"hidden", [](TestPage&, TQelSealObj*& s) { s->SetVisible(false); }},
      {"freed",
       [](TestPage& page, TQelSealObj*& s) {
         page.seals.erase(std::remove(page.seals.begin(), page.seals.end(), s), page.seals.end());
         delete s;
         s = nullptr;
       }},
  };
  for (const Case& c : cases) {
    TestPage page;
    TQelSealObj* seal = &page.AddSeal({ekEllipse, ekRectangle});
    HoldRenderers();
    RequestSmoothing(*seal);
    ASSERT_TRUE(DispatchUntil(WorkerStarted)) << c.name;
    c.change(page, seal);
    ReleaseRenderers();
    ASSERT_TRUE(DispatchUntil(NoWorkers)) << c.name;
    if (seal != nullptr) {
      EXPECT_FALSE(seal->HasSmoothPicture()) << c.name;
    }
  }
}

TEST_F(AntiAliasingTest, PauseEmptiesTheQueueAndResumeServesNewRequests) {
  TestPage page;
  TQelSealObj& a = page.AddSeal({ekEllipse});
  TQelSealObj& b = page.AddSeal({ekStar});
  HoldRenderers();
  RequestSmoothing(a);
  ASSERT_TRUE(DispatchUntil(WorkerStarted));
  PauseSmoothing();
  RequestSmoothing(b);
  EXPECT_TRUE(AntiAliasedManager()->Queued(&b));
  ReleaseRenderers();
  ASSERT_TRUE(DispatchUntil(NoWorkers));
  EXPECT_FALSE(a.HasSmoothPicture());
  ResumeSmoothing();
  ASSERT_TRUE(DispatchUntil([&] { return b.HasSmoothPicture(); }));
}

// Finalising with a worker held mid-render ends every thread, and a new start makes a
// new manager; nothing runs between the two.
TEST_F(AntiAliasingTest, FinalizingEndsEveryWorker) {
  TestPage page;
  TQelSealObj& a = page.AddSeal({ekEllipse});
  TQelSealObj& b = page.AddSeal({ekStar});
  HoldRenderers();
  RequestSmoothing(a);
  RequestSmoothing(b);
  ASSERT_TRUE(DispatchUntil([] { return AntiAliasedManager()->WorkerCount() == 2; }));
  HANDLE manager = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), AntiAliasedManager()->Handle(),
                              GetCurrentProcess(), &manager, SYNCHRONIZE, FALSE, 0));
  // The renderers' mutex stays held: the workers end through their cancel events.
  held_ = false;
  FinalizeSealModel();
  EXPECT_EQ(AntiAliasedManager(), nullptr);
  EXPECT_EQ(WaitForSingleObject(manager, 0), WAIT_OBJECT_0);
  CloseHandle(manager);
  EXPECT_FALSE(a.HasSmoothPicture());
  ASSERT_TRUE(InitializeSealModel());
  ASSERT_NE(AntiAliasedManager(), nullptr);
}

}  // namespace
}  // namespace tessaroxa::sealmodel

// Smooth drawing of real seals on a real page under Wine: a seal drawn directly asks for
// its smooth picture, gets it again after every edit without a zoom change, and no
// worker outlives a seal that is deleted and its page closed right after a zoom change.
// Every wait is bounded; workers are held before they render by taking the renderers'
// mutex. The seal as the screen shows it, jagged and smooth before and after an edit,
// is left beside the test as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/application_win.h"
#include "geometry/tests/contact_sheet_win.h"
#include "sealmodel/anti_aliasing_win.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/tests/page_fixture_win.h"
#include "sealmodel/tests/smoothing_waits_win.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;

using test_support::kBoundMs;
using test_support::PumpUntil;
using test_support::Smooth;

// Held, the workers wait before they render.
class RenderersHeld {
 public:
  RenderersHeld() {
    held_ = WaitForSingleObject(AntiAliasedManager()->Mutex(), kBoundMs) == WAIT_OBJECT_0;
  }
  ~RenderersHeld() { Release(); }
  RenderersHeld(const RenderersHeld&) = delete;
  RenderersHeld& operator=(const RenderersHeld&) = delete;
  bool held() const { return held_; }
  void Release() {
    if (held_) ReleaseMutex(AntiAliasedManager()->Mutex());
    held_ = false;
  }

 private:
  bool held_ = false;
};

// What the screen shows of a seal now, without a paint: its pixels, row by row.
std::vector<COLORREF> Shown(TQelDrawPanel& page, const TQelSealObj& seal, Section* sheet = nullptr,
                            int column = 0) {
  const RECT r = seal.BoundsRect();
  Section section(24, r.right - r.left, r.bottom - r.top);
  HDC screen = GetDC(page.Handle());
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, section.bitmap());
  BitBlt(memory, 0, 0, section.width(), section.height(), screen, r.left, r.top, SRCCOPY);
  if (sheet != nullptr) {
    SelectObject(memory, sheet->bitmap());
    BitBlt(memory, column * (sheet->height() + 10) + 5, 5, section.width(), section.height(),
           screen, r.left, r.top, SRCCOPY);
  }
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(page.Handle(), screen);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < section.height(); ++y)
    for (int x = 0; x < section.width(); ++x) pixels.push_back(section.At(x, y));
  return pixels;
}

// The same after the whole page was painted again.
std::vector<COLORREF> Shot(TQelDrawPanel& page, const TQelSealObj& seal, Section* sheet = nullptr,
                           int column = 0) {
  RedrawWindow(page.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return Shown(page, seal, sheet, column);
}

// Smoothing blends ink into the paper: many shades where direct drawing has a few.
std::size_t Shades(const std::vector<COLORREF>& pixels) {
  return std::set<COLORREF>(pixels.begin(), pixels.end()).size();
}

constexpr std::size_t kFewShades = 6;
constexpr std::size_t kManyShades = 12;

class PageSmoothingTest : public test_support::PageFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
    GAntiAliased = true;
    GDrawQuality = 4;
    ASSERT_NE(AntiAliasedManager(), nullptr);
    form->Show();
  }
  void TearDown() override {
    GAntiAliased = false;
    PageFixture::TearDown();
  }
};

TEST_F(PageSmoothingTest, AnEditedSealIsSmoothedAgainWithoutAZoomChange) {
  Section sheet(24, 4 * 190, 180);
  TQelSealObj& seal = Seal(10, 10, 44, 44, {ekEllipse, ekStar});
  seal.Elements()[1]->SetSize(20, 20);
  std::vector<COLORREF> jagged;
  {
    RenderersHeld held;
    ASSERT_TRUE(held.held());
    jagged = Shot(*page, seal, &sheet, 0);
  }
  EXPECT_LE(Shades(jagged), kFewShades);
  ASSERT_TRUE(PumpUntil([&] { return Smooth(seal); }));
  const std::vector<COLORREF> before = Shot(*page, seal, &sheet, 1);
  EXPECT_GE(Shades(before), kManyShades);

  // An edit: drawn directly at once, smooth again afterwards, at the same zoom.
  const int zoom = page->Zoom();
  {
    RenderersHeld held;
    ASSERT_TRUE(held.held());
    seal.Elements()[0]->SetInteger(acColor, 0x00A000);
    EXPECT_TRUE(seal.SmoothStale());
    EXPECT_LE(Shades(Shot(*page, seal, &sheet, 2)), kFewShades);
  }
  ASSERT_TRUE(PumpUntil([&] { return Smooth(seal); }));
  const std::vector<COLORREF> smooth = Shot(*page, seal, &sheet, 3);
  EXPECT_GE(Shades(smooth), kManyShades);
  EXPECT_EQ(page->Zoom(), zoom);
  EXPECT_NE(smooth, before);
  EXPECT_TRUE(WriteSheetPng(sheet, TESSAROXA_SMOOTHING_SHEET)) << TESSAROXA_SMOOTHING_SHEET;
}

// The smooth pictures of seals laid over each other, as pastes lay them, show by
// themselves, without a paint of the page asked for, though the page gathers them.
TEST_F(PageSmoothingTest, SmoothPicturesOfStackedSealsShowWithoutARepaintAsked) {
  std::vector<TQelSealObj*> stack;
  {
    RenderersHeld held;
    ASSERT_TRUE(held.held());
    for (int i = 0; i < 4; ++i) stack.push_back(&Seal(10, 10, 44, 44, {ekEllipse, ekStar}));
    for (TQelSealObj* seal : stack) seal->Elements()[1]->SetSize(20, 20);
    page->DeselectAll();
    EXPECT_LE(Shades(Shot(*page, *stack.front())), kFewShades);
  }
  ASSERT_TRUE(PumpUntil([&] {
    return std::all_of(stack.begin(), stack.end(), [](const TQelSealObj* s) { return Smooth(*s); });
  }));
  EXPECT_TRUE(PumpUntil([&] { return Shades(Shown(*page, *stack.front())) >= kManyShades; }));
}

// A new drawing quality reaches every seal as the designer sends it: without smoothing
// the seal is drawn directly, and each smoothing scale gives another picture.
TEST_F(PageSmoothingTest, EachDrawingQualityChangesWhatTheSealShows) {
  TQelSealObj& seal = Seal(10, 10, 44, 44, {ekEllipse, ekStar});
  std::vector<COLORREF> shown;
  for (std::uint32_t quality : {6u, 0u, 3u, 4u}) {
    SCOPED_TRACE(quality);
    GDrawQuality = quality;
    GAntiAliased = quality > 2;
    page->RefreshSeals();
    if (GAntiAliased) {
      ASSERT_TRUE(PumpUntil([&] { return Smooth(seal); }));
    }
    const std::vector<COLORREF> now = Shot(*page, seal);
    EXPECT_EQ(Shades(now) <= kFewShades, !GAntiAliased);
    EXPECT_NE(now, shown);
    shown = now;
  }
}

// At half size the workers render at the screen's own resolution: the copy is still laid
// out for it, so the picture holds the seal.
TEST_F(PageSmoothingTest, ASealIsSmoothedAtEveryZoom) {
  TQelSealObj& seal = Seal(10, 10, 44, 44, {ekEllipse});
  for (int zoom : {50, 100, 200}) {
    SCOPED_TRACE(zoom);
    page->SetZoom(zoom);
    ASSERT_TRUE(PumpUntil([&] {
      Shot(*page, seal);
      return Smooth(seal);
    }));
    const std::vector<COLORREF> pixels = Shot(*page, seal);
    EXPECT_GE(Shades(pixels), kManyShades);
  }
}

// Only what shows is smoothed: a seal in the part of the page its window hides is
// neither painted nor given a worker, after a paint or a zoom change, until it shows.
TEST_F(PageSmoothingTest, ASealOutOfSightGetsNoWorkerUntilItShows) {
  form->SetBounds(0, 0, 300, 300);
  TQelSealObj& shown = Seal(10, 10, 30, 30, {ekEllipse});
  TQelSealObj& hidden = Seal(100, 100, 30, 30, {ekEllipse});
  const auto idle = [] {
    return AntiAliasedManager()->QueuedCount() == 0 && AntiAliasedManager()->WorkerCount() == 0;
  };
  for (int zoom : {100, 150}) {
    SCOPED_TRACE(zoom);
    page->SetZoom(zoom);
    ASSERT_TRUE(PumpUntil([&] {
      Shot(*page, shown);
      return Smooth(shown) && idle();
    }));
    EXPECT_FALSE(hidden.HasSmoothPicture());
    EXPECT_EQ(AntiAliasedManager()->RunningWorkersOf(&hidden), 0);
  }
  // Shown, within the screen (the part beyond it shows nothing either).
  form->SetBounds(0, 0, 900, 900);
  EXPECT_TRUE(PumpUntil([&] {
    Shot(*page, hidden);
    return Smooth(hidden);
  }));
}

// A zoom change replaces the seal's worker while the old one may still render; deleting
// the seal and closing its page at once leaves no worker of it running, and the closed
// page's pictures are gone.
TEST_F(PageSmoothingTest, DeletingAndClosingRightAfterAZoomChangeLeavesNoWorker) {
  GDrawQuality = 6;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    auto* window = new framework::TCustomForm(nullptr);
    window->SetBounds(0, 0, 900, 900);
    auto* document = new TQelDrawPanel(window);
    document->SetParent(window);
    document->Show();
    window->Show();
    document->SetZoom(300);
    auto* seal = new TQelSealObj(document);
    for (int kind : {ekEllipse, ekStar, ekArcText, ekRectangle}) seal->NewElement(kind);
    seal->Elements()[2]->SetString(acText, L"SMOOTH SEAL SMOOTH SEAL");
    seal->SetBoundsMm(5, 5, 50, 50);
    document->AddSeal(*seal);
    seal->SetBoolean(acSealSharedTexture, true);
    seal->SetInteger(acSealTexture, 0x10003);
    RedrawWindow(document->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // A worker takes the renderers' mutex, then its copy is made on this thread.
    ASSERT_TRUE(PumpUntil([&] {
      const bool taken = WaitForSingleObject(AntiAliasedManager()->Mutex(), 0) == WAIT_TIMEOUT;
      if (!taken) ReleaseMutex(AntiAliasedManager()->Mutex());
      return taken;
    }));
    framework::Application().ProcessMessages();
    document->SetZoom(325);
    ASSERT_TRUE(PumpUntil([&] { return !AntiAliasedManager()->Queued(seal); }));
    EXPECT_EQ(document->DeleteAll(), 1);
    const TQelSealObj* gone = seal;
    delete window;
    EXPECT_EQ(AntiAliasedManager()->RunningWorkersOf(gone), 0);
  }
  ASSERT_TRUE(PumpUntil([] { return AntiAliasedManager()->WorkerCount() == 0; }));
}

}  // namespace
}  // namespace tessaroxa::sealmodel

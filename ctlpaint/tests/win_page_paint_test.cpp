// The rulers and the drawing page on DIB sections, with windows only for their
// sizes and ancestry.
#include <gtest/gtest.h>

#include <vector>

#include "ctlpaint/drawing_page_win.h"
#include "ctlpaint/paintvane.h"
#include "ctlpaint/tests/dib_surface.h"

namespace {

using tessaroxa::ctlpaint::test_support::DibSurface;

// Counted by the ruler test: any pixel of this colour shows that at least one label was drawn in
// the page colour.
constexpr COLORREF kLabelBlue = RGB(0, 64, 255);
// Grid line colour; DrawingPageTest takes its presence on the surface as proof that the grid was
// drawn.
constexpr COLORREF kGrid = RGB(243, 243, 243);

// A top-level window with a child of the given client size.
class ChildWindow {
 public:
  // The parent is never shown because it lacks WS_VISIBLE, but the child still has its size and
  // its parent.
  ChildWindow(int width, int height) {
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width + 50, height + 50, nullptr,
                              nullptr, nullptr, nullptr);
    child_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent_,
                             nullptr, nullptr, nullptr);
  }
  // Destroying the parent also destroys the child, so only the parent handle is released.
  ~ChildWindow() { DestroyWindow(parent_); }
  // Copies are deleted so that two objects never destroy the same window.
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;
  HWND parent() const { return parent_; }
  HWND child() const { return child_; }

 private:
  HWND parent_ = nullptr;
  HWND child_ = nullptr;
};

// Inputs for one ruler case. In every case px is 3.78 x zoom / 100: zoom 50 gives 1.89 and zoom 40
// gives 1.512.
struct RulerPaint {
  int zoom;
  double px;
  int margin_a;
};

// A horizontal ruler 200 x 24 with its page range from margin_a to 190.
void PaintRuler(DibSurface& surface, HWND wnd, const RulerPaint& p) {
  // Passed by address to QelRulerPaint. It starts at 100, the middle of the 200-pixel ruler.
  int position = 100;
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // A failed ASSERT here only leaves this helper; the calling test goes on to its own
  // expectations.
  ASSERT_TRUE(QelRulerPaint(surface.dc(), wnd, font, rtHorzRuler, p.margin_a, 190, 0, 200, 0, 0, 4,
                            4, p.zoom, &position, p.px, RGB(255, 0, 0)));
}

TEST(RulerPaintTest, LabelsByZoomAndPageRange) {
  ChildWindow ruler(200, 24);
  struct Case {
    RulerPaint paint;
    bool blue_labels;
  };
  // Margin 195 puts the page's start past its end at 190, so no label can lie inside the page
  // range.
  const Case cases[] = {
      {{100, 3.78, 1}, true},
      {{50, 1.89, 1}, true},
      {{40, 1.512, 1}, false},   // no labels below zoom 46
      {{50, 1.89, 195}, false},  // every label left of the page is white
  };
  for (const Case& c : cases) {
    // Each case gets a new black surface, so pixel counts never carry over from one case to the
    // next.
    DibSurface surface(200, 24, RGB(0, 0, 0));
    PaintRuler(surface, ruler.child(), c.paint);
    EXPECT_EQ(surface.Count(kLabelBlue) > 0, c.blue_labels)
        << c.paint.zoom << " " << c.paint.margin_a;
    // Column 0 at row 12, half of the ruler's 24-pixel height, must be white for every zoom and
    // page range.
    EXPECT_EQ(surface.At(0, 12), RGB(255, 255, 255)) << "left edge";
    EXPECT_GT(surface.Count(RGB(0, 0, 0)), 0) << "tick lines";
  }
}

TEST(RulerPaintTest, RefusesWithoutParentOrHandles) {
  ChildWindow ruler(200, 24);
  DibSurface surface(200, 24, RGB(0, 0, 0));
  int position = 0;
  // Passing the top-level window, which has no parent, instead of the ruler's child returns false.
  EXPECT_FALSE(QelRulerPaint(surface.dc(), ruler.parent(), nullptr, rtHorzRuler, 0, 100, 0, 200, 0,
                             0, 4, 4, 100, &position, 3.78, 0));
  // A null DC is refused even when the window is valid.
  EXPECT_FALSE(QelRulerPaint(nullptr, ruler.child(), nullptr, rtHorzRuler, 0, 100, 0, 200, 0, 0, 4,
                             4, 100, &position, 3.78, 0));
  // A zero scale paints the bands and no ticks, and does not loop.
  EXPECT_TRUE(QelRulerPaint(surface.dc(), ruler.child(), nullptr, rtHorzRuler, 0, 100, 0, 200, 0, 0,
                            4, 4, 100, &position, 0.0, RGB(255, 0, 0)));
}

// Each call stores the flag's new position in the caller's int. After the second call the flag at
// 30 is gone and a flag shows at 60.
TEST(RulerPaintTest, MarkerMovesAndRemembersItsPlace) {
  DibSurface surface(100, 24, RGB(255, 255, 255));
  // Snapshot of the untouched white surface, compared pixel by pixel once the flag has been
  // removed.
  const std::vector<COLORREF> blank = surface.Pixels();
  // The position starts at -1, which is off the surface.
  int last = -1;
  DrawRulerPositionFlag(surface.dc(), rtHorzRuler, 4, 4, 100, 24, RGB(0, 0, 255), &last, 30, false);
  EXPECT_EQ(last, 30);
  DrawRulerPositionFlag(surface.dc(), rtHorzRuler, 4, 4, 100, 24, RGB(0, 0, 255), &last, 60, true);
  EXPECT_EQ(last, 60);
  EXPECT_EQ(surface.At(30, 8), RGB(255, 255, 255));
  EXPECT_NE(surface.At(60, 8), RGB(255, 255, 255));
  DrawRulerPositionFlag(surface.dc(), rtHorzRuler, 4, 4, 100, 24, RGB(0, 0, 255), &last, 60, false);
  // The third call, at the flag's own position with false, restores every pixel to its state
  // before the first call.
  EXPECT_EQ(surface.Pixels(), blank);
}

// Inputs for one page case: the scale, the grid switch and the view mode, all passed to
// QelDrawPanelPaint.
struct PagePaint {
  double px_per_mm;
  bool grid;
  int view_mode;
};

// Returns count positions spaced cell apart, starting at cell rather than at 0. GridPositions(10,
// 19) gives 19, 38, ..., 190.
std::vector<int> GridPositions(int count, int cell) {
  std::vector<int> positions;
  for (int i = 0; i < count; ++i) positions.push_back((i + 1) * cell);
  return positions;
}

TEST(DrawingPageTest, GridAndPrintableLines) {
  ChildWindow panel(200, 200);
  const std::vector<int> xs = GridPositions(10, 19);
  const std::vector<int> ys = GridPositions(10, 19);
  // A stock brush, so the test never deletes it.
  const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  struct Case {
    PagePaint paint;
    bool grid_pixels;
    COLORREF line;
  };
  // The line colour follows the view mode: 1 gives (127, 176, 255) and 0 gives (255, 128, 192).
  // Scales of 0 and below draw no grid.
  const Case cases[] = {
      {{3.78, true, 1}, true, RGB(127, 176, 255)},
      {{3.78, false, 0}, false, RGB(255, 128, 192)},
      {{0.0, true, 0}, false, RGB(255, 128, 192)},  // no scale: no grid, nothing divided by 0
      {{-2.0, true, 1}, false, RGB(127, 176, 255)},
  };
  for (const Case& c : cases) {
    // The surface starts black and no black may remain afterwards, which proves the call covers
    // all 200 x 200 pixels.
    DibSurface surface(200, 200, RGB(0, 0, 0));
    // The arrays hold ten positions but are passed with 9. In the next test, empty arrays are
    // passed as nullptr with -1.
    ASSERT_TRUE(QelDrawPanelPaint(surface.dc(), panel.child(), white, c.paint.view_mode, xs.data(),
                                  9, ys.data(), 9, 100, c.paint.grid, false, 20, 20, 180, 180,
                                  c.paint.px_per_mm, 50, 50));
    EXPECT_EQ(surface.Count(RGB(0, 0, 0)), 0);
    EXPECT_EQ(surface.Count(kGrid) > 0, c.grid_pixels) << c.paint.px_per_mm;
    // The printable lines lie on column 20 and row 180, two edges of the 20..180 rectangle. They
    // are checked only when the scale is positive.
    if (c.paint.px_per_mm > 0) {
      EXPECT_GT(surface.CountIn(RECT{20, 0, 21, 200}, c.line), 0);
      EXPECT_GT(surface.CountIn(RECT{0, 180, 200, 181}, c.line), 0);
    }
  }
}

// The clip square 50..100 lies wholly inside the printable area 20..180, so no printable line can
// appear. The fill covers exactly the square's 50 x 50 = 2500 pixels.
TEST(DrawingPageTest, ClipInsideThePrintableAreaDrawsNoLines) {
  ChildWindow panel(200, 200);
  DibSurface surface(200, 200, RGB(0, 0, 0));
  // SaveDC and RestoreDC bracket the clip, so the surface's DC returns to its unclipped state.
  const int saved = SaveDC(surface.dc());
  IntersectClipRect(surface.dc(), 50, 50, 100, 100);
  ASSERT_TRUE(QelDrawPanelPaint(surface.dc(), panel.child(),
                                static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 0, nullptr, -1,
                                nullptr, -1, 100, true, true, 20, 20, 180, 180, 3.78, 50, 50));
  RestoreDC(surface.dc(), saved);
  EXPECT_EQ(surface.Count(RGB(255, 128, 192)), 0);
  EXPECT_EQ(surface.Count(RGB(255, 255, 255)), 50 * 50);
  // A null DC is refused.
  EXPECT_FALSE(QelDrawPanelPaint(nullptr, panel.child(), nullptr, 0, nullptr, -1, nullptr, -1, 100,
                                 true, true, 0, 0, 1, 1, 3.78, 1, 1));
}

// The shadow is three pixels deep along the bottom and right edges and darkest on the inside. Rows
// 37, 38 and 39 read 26, 51 and 71, and columns 57 and 59 read 26 and 71. The corners at (1, 38)
// and (58, 1) take the parent's brush instead.
TEST(DrawingPageTest, ShadowInTheBorder) {
  DibSurface surface(60, 40, RGB(255, 255, 255));
  const HBRUSH parent = CreateSolidBrush(RGB(0, 128, 0));
  tessaroxa::ctlpaint::PaintPageShadow(surface.dc(), 60, 40, parent);
  // The brush is deleted right after the call, so it only has to live while painting.
  DeleteObject(parent);
  EXPECT_EQ(surface.At(1, 38), RGB(0, 128, 0));
  EXPECT_EQ(surface.At(58, 1), RGB(0, 128, 0));
  EXPECT_EQ(surface.At(30, 39), RGB(71, 71, 71));
  EXPECT_EQ(surface.At(30, 38), RGB(51, 51, 51));
  EXPECT_EQ(surface.At(30, 37), RGB(26, 26, 26));
  EXPECT_EQ(surface.At(59, 20), RGB(71, 71, 71));
  EXPECT_EQ(surface.At(57, 20), RGB(26, 26, 26));
  EXPECT_EQ(surface.At(30, 20), RGB(255, 255, 255));
  EXPECT_FALSE(QelDrawPanelPaintShadow(nullptr, nullptr, 1));
}

}  // namespace

// The page control painted on a DIB section, its hit test through a window's
// client size, and the state word's exports.
#include <gtest/gtest.h>

#include "ctlpaint/paintvane.h"
#include "ctlpaint/tests/dib_surface.h"

namespace {

using tessaroxa::ctlpaint::test_support::DibSurface;

constexpr int kWidth = 300;
constexpr int kHeight = 25;
constexpr int kBand = 12;
constexpr COLORREF kBackground = RGB(236, 233, 216);
constexpr COLORREF kInColor = RGB(250, 240, 200);
constexpr COLORREF kOutline = RGB(172, 168, 153);

TPageBtnStates Word(int s0, int s1, int s2, int s3, int s4) {
  return static_cast<TPageBtnStates>(s0 | (s1 << 2) | (s2 << 4) | (s3 << 6) | (s4 << 8));
}

// A window whose client area is the control's, for its size only.
class ClientWindow {
 public:
  ClientWindow(int width, int height)
      : wnd_(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                             nullptr, nullptr)) {}
  ~ClientWindow() { DestroyWindow(wnd_); }
  ClientWindow(const ClientWindow&) = delete;
  ClientWindow& operator=(const ClientWindow&) = delete;
  HWND wnd() const { return wnd_; }

 private:
  HWND wnd_;
};

// Three 16 x 14 icons on white, each a black 4 x 4 square in its middle.
HBITMAP IconStrip() {
  const HBITMAP strip = Create24BitDIBitmap(48, 14);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, strip);
  PatBlt(dc, 0, 0, 48, 14, WHITENESS);
  for (int i = 0; i < 3; ++i) PatBlt(dc, i * 16 + 6, 5, 4, 4, BLACKNESS);
  SelectObject(dc, old);
  DeleteDC(dc);
  return strip;
}

class PageControlPaintTest : public testing::Test {
 protected:
  PageControlPaintTest() : window_(kWidth, kHeight), brush_(CreateSolidBrush(kBackground)) {}
  ~PageControlPaintTest() override {
    DeleteObject(brush_);
    DeleteObject(icons_);
  }
  BOOL Paint(DibSurface& surface, TPageBtnStates states) {
    return DrawUnicodePageControl(surface.dc(), window_.wnd(), brush_, font_, icons_, kInColor,
                                  kBand, states, L"Tools", L"Layers");
  }
  BYTE Hit(int x, int y, TPageBtnStates states) {
    return GetButtonOfUnicodePageControl(window_.wnd(), x, y, font_, kBand, states, L"Tools",
                                         L"Layers");
  }

  ClientWindow window_;
  HBRUSH brush_;
  HFONT font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HBITMAP icons_ = IconStrip();
};

TEST_F(PageControlPaintTest, BandPanelTabsAndButtons) {
  // Tab 0 checked, button 3 hot, button 4 checked.
  const TPageBtnStates states = Word(2, 0, 0, 1, 2);
  DibSurface surface(kWidth + 20, kHeight + 10, RGB(0, 0, 0));
  ASSERT_TRUE(Paint(surface, states));
  // Grip lines at x 4 and 6 of the 12-pixel band, the brush between them.
  EXPECT_EQ(surface.At(4, 10), kInColor);
  EXPECT_EQ(surface.At(6, 10), kInColor);
  EXPECT_EQ(surface.At(5, 10), kBackground);
  EXPECT_EQ(surface.At(8, 10), kBackground);
  // The panel's outline and face above the tabs.
  EXPECT_EQ(surface.At(kWidth - 1, 0), kOutline);
  EXPECT_EQ(surface.At(kBand + 3, 2), kInColor);
  // Tab 0's checked face by its left edge, outlined.
  EXPECT_EQ(surface.At(kBand + 2, 20), RGB(150, 162, 191));
  EXPECT_EQ(surface.At(kBand, 20), kOutline);
  // Its white caption and mark.
  EXPECT_GT(surface.CountIn(RECT{kBand, 4, kBand + 120, kHeight}, RGB(255, 255, 255)), 0);
  // Buttons: 23-pixel squares ending 3 inside the right edge, 4 apart.
  const int right4 = kWidth - 3;
  const int left4 = right4 - 23;
  const int left3 = left4 - 4 - 23;
  const int left2 = left3 - 4 - 23;
  EXPECT_EQ(surface.At(left4 + 2, 3), RGB(166, 179, 207));
  EXPECT_EQ(surface.At(left3 + 2, 3), RGB(182, 195, 223));
  EXPECT_EQ(surface.At(left3, 3), RGB(49, 105, 198));
  EXPECT_EQ(surface.At(left2 + 2, 3), kInColor);  // normal: nothing behind the icon
  // Each icon centred, its white left out.
  for (int left : {left2, left3, left4}) {
    EXPECT_EQ(surface.At(left + 11, 12), RGB(0, 0, 0)) << left;
    EXPECT_NE(surface.At(left + 6, 12), RGB(255, 255, 255)) << left;
  }
  // Nothing outside the client area.
  EXPECT_EQ(surface.CountIn(RECT{kWidth, 0, kWidth + 20, kHeight + 10}, RGB(0, 0, 0)),
            20 * (kHeight + 10));
  EXPECT_EQ(surface.CountIn(RECT{0, kHeight, kWidth, kHeight + 10}, RGB(0, 0, 0)), kWidth * 10);
}

TEST_F(PageControlPaintTest, HigherStateLiesOnTopInTheOverlap) {
  // Hot states leave the widths alone, so the overlap is the same for both words:
  // the points that belong to whichever tab is on top.
  const TPageBtnStates hot0 = Word(1, 0, 0, 0, 0);
  const TPageBtnStates hot1 = Word(0, 1, 0, 0, 0);
  int overlap = -1;
  for (int x = kBand; x < kWidth && overlap < 0; ++x) {
    if (Hit(x, 22, hot0) == 0 && Hit(x, 22, hot1) == 1) overlap = x;
  }
  ASSERT_GE(overlap, 0);
  for (TPageBtnStates states : {hot0, hot1}) {
    DibSurface surface(kWidth, kHeight, RGB(0, 0, 0));
    ASSERT_TRUE(Paint(surface, states));
    EXPECT_EQ(surface.At(overlap + 2, 22), RGB(182, 195, 223)) << states;
  }
}

TEST_F(PageControlPaintTest, HitTestMatchesThePicture) {
  const TPageBtnStates states = Word(2, 0, 0, 0, 0);
  EXPECT_EQ(Hit(kBand + 2, 20, states), 0);
  EXPECT_EQ(Hit(5, 20, states), 255);         // grip band
  EXPECT_EQ(Hit(kBand + 2, 2, states), 255);  // above the tabs
  EXPECT_EQ(Hit(kWidth - 3 - 12, 12, states), 4);
  EXPECT_EQ(Hit(kWidth - 3 - 23 - 4 - 12, 12, states), 3);
  EXPECT_EQ(Hit(kWidth - 3 - 23 - 4 - 23 - 4 - 12, 12, states), 2);
  EXPECT_EQ(Hit(kWidth - 2, 12, states), 255);
  EXPECT_EQ(GetButtonOfUnicodePageControl(nullptr, 20, 20, font_, kBand, states, L"a", L"b"), 255);
}

TEST_F(PageControlPaintTest, RefusesMissingHandles) {
  DibSurface surface(kWidth, kHeight, RGB(0, 0, 0));
  EXPECT_FALSE(DrawUnicodePageControl(nullptr, window_.wnd(), brush_, font_, icons_, kInColor,
                                      kBand, 0, L"a", L"b"));
  EXPECT_FALSE(DrawUnicodePageControl(surface.dc(), nullptr, brush_, font_, icons_, kInColor, kBand,
                                      0, L"a", L"b"));
  EXPECT_EQ(surface.Count(RGB(0, 0, 0)), kWidth * kHeight);
  // No icons, no captions, no brush: still painted.
  EXPECT_TRUE(DrawUnicodePageControl(surface.dc(), window_.wnd(), nullptr, nullptr, nullptr,
                                     kInColor, kBand, 0, nullptr, nullptr));
}

TEST(PageStateExportsTest, AsThePageControlCallsThem) {
  EXPECT_EQ(GetBtnsStateIfClick(0, 0), 2);
  EXPECT_EQ(GetBtnsStateIfClick(0, 2), 1);
  EXPECT_EQ(GetBtnsStateIfClick(255, 0x1F), 0x1F);
  // Button 3 checked, tab 1 and button 4 hot: only the hot marks go.
  EXPECT_EQ(GetBtnsStateIfMouseMove(3, Word(0, 1, 0, 2, 1)), Word(0, 0, 0, 2, 0));
  EXPECT_EQ(GetBtnCheckedState(1, Word(0, 2, 0, 0, 0), 0), Word(2, 0, 0, 0, 0));
  EXPECT_EQ(GetBtnCheckedState(0, Word(2, 0, 1, 0, 0), 0), Word(0, 0, 1, 0, 0));
  EXPECT_TRUE(GetBtnChecked(3, Word(0, 0, 0, 2, 0)));
  EXPECT_FALSE(GetBtnChecked(2, Word(0, 0, 1, 2, 0)));
  EXPECT_FALSE(GetBtnChecked(255, 0xFFFF));
}

}  // namespace

// The scroll box's band exports on a real window, driven as its non-client mouse
// messages would drive them.
#include <gtest/gtest.h>

#include "ctlpaint/paintvane.h"

namespace {

constexpr COLORREF kBevel = RGB(220, 220, 220);
constexpr COLORREF kBorder = RGB(100, 100, 100);
constexpr int kButton = 20;
// The band's thickness argument; the hit-test cases show that 8 is too thin to give a band.
constexpr int kBevelWidth = 11;

// A borderless 200 x 100 window at (300, 200), so window and screen coordinates
// differ by that position only.
class ScrollBandTest : public testing::Test {
 protected:
  void SetUp() override {
    wnd_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 300, 200, 200, 100, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(wnd_, nullptr);
  }
  void TearDown() override { DestroyWindow(wnd_); }

  // Non-client mouse messages carry screen points, so each window point is offset by the window's
  // position.
  static LPARAM At(int x, int y) { return MAKELPARAM(300 + x, 200 + y); }

  // kind defaults to 3, the one value here that gives an active band.
  int Move(int x, int y, int kind = 3) {
    return ScrollBoxNCMouseMove(wnd_, HTSCROLLBAND, At(x, y), kBevel, kBorder, &state_, kBevelWidth,
                                kind, kButton, &pressed_, true);
  }
  void Press(int x, int y) {
    ScrollBoxLButtonDown(wnd_, HTSCROLLBAND, At(x, y), kBevel, kBorder, &state_, kBevelWidth, 3,
                         kButton, &pressed_, true, true, true);
  }
  TScrollBandPart Release(int x, int y) {
    return ScrollBoxNCMouseUp(wnd_, HTSCROLLBAND, At(x, y), kBevel, kBorder, &state_, kBevelWidth,
                              3, kButton, &pressed_, true);
  }

  HWND wnd_ = nullptr;
  TScrollBandState state_ = 0;
  // 255 is the no-part value, the one Release returns when nothing is clicked.
  TScrollBandPart pressed_ = 255;
};

TEST_F(ScrollBandTest, HitTestReportsTheBand) {
  LRESULT hit = HTCLIENT;
  ScrollBoxNCHitTest(wnd_, At(5, 50), kBevelWidth, 3, true, &hit);
  EXPECT_EQ(hit, HTSCROLLBAND);
  hit = HTCLIENT;
  // (12, 50) lies one pixel right of the 12-wide strip.
  ScrollBoxNCHitTest(wnd_, At(12, 50), kBevelWidth, 3, true, &hit);
  EXPECT_EQ(hit, HTCLIENT);
  // (50, 95) lies in the bottom strip of a horizontal band.
  ScrollBoxNCHitTest(wnd_, At(50, 95), kBevelWidth, 3, false, &hit);
  EXPECT_EQ(hit, HTSCROLLBAND);
  hit = HTCLIENT;
  ScrollBoxNCHitTest(wnd_, At(5, 50), 8, 3, true, &hit);  // too thin: no band
  EXPECT_EQ(hit, HTCLIENT);
  ScrollBoxNCHitTest(wnd_, At(5, 50), kBevelWidth, 2, true, &hit);
  EXPECT_EQ(hit, HTCLIENT);
}

TEST_F(ScrollBandTest, HoverFromUpToMiddle) {
  // Move returns the part that changed: up is part 2, and hot (1) sits in its bits at shift 4.
  EXPECT_EQ(Move(5, 5), 2);
  EXPECT_EQ(state_, 1 << 4);
  // Middle, part 4, turns hot at shift 8 while up's bits are cleared.
  EXPECT_EQ(Move(5, 50), 4);
  EXPECT_EQ(state_, 1 << 8);
  EXPECT_EQ(ScrollBoxNCMouseLeave(wnd_, kBevel, kBorder, &state_, kBevelWidth, 3, kButton,
                                  &pressed_, true),
            4);
  EXPECT_EQ(state_, 0);
}

TEST_F(ScrollBandTest, ClickAndReleaseElsewhere) {
  // Down is part 3, pressed at shift 6; releasing on it returns it as clicked and leaves it hot.
  Press(5, 95);
  EXPECT_EQ(pressed_, 3);
  EXPECT_EQ(state_, 2 << 6);
  EXPECT_EQ(Release(5, 95), 3);
  EXPECT_EQ(pressed_, 255);
  EXPECT_EQ(state_, 1 << 6);
  Press(5, 95);
  EXPECT_EQ(Release(5, 50), 255);  // released over the middle button
  EXPECT_EQ(state_, 1 << 8);
  // A press outside the band's parts presses nothing.
  Press(5, 30);
  EXPECT_EQ(pressed_, 255);
}

TEST_F(ScrollBandTest, InactiveBandAndOtherHitCodes) {
  // With kind 2 the band is inactive, so a move changes nothing and returns the no-part value.
  EXPECT_EQ(Move(5, 5, 2), 255);
  EXPECT_EQ(state_, 0);
  // A hit code other than HTSCROLLBAND is ignored just the same.
  EXPECT_EQ(ScrollBoxNCMouseMove(wnd_, HTCLIENT, At(5, 5), kBevel, kBorder, &state_, kBevelWidth, 3,
                                 kButton, &pressed_, true),
            255);
  // A double click reports the part under the point without touching any state; an 8-thick band
  // has no parts to report.
  EXPECT_EQ(ScrollBoxNCDblClk(wnd_, HTSCROLLBAND, At(5, 50), kBevelWidth, 3, kButton, true), 4);
  EXPECT_EQ(ScrollBoxNCDblClk(wnd_, HTSCROLLBAND, At(5, 50), 8, 3, kButton, true), 255);
  EXPECT_EQ(ScrollBoxNCDblClk(wnd_, HTSCROLLBAND, At(100, 95), kBevelWidth, 3, kButton, false), 4);
}

TEST_F(ScrollBandTest, PaintsTheBandOnTheWindow) {
  ShowWindow(wnd_, SW_SHOWNOACTIVATE);
  UpdateWindow(wnd_);
  // The band is painted onto the shown window, then its pixels are read back through the window
  // DC.
  ScrollBoxNCPaint(wnd_, RGB(255, 255, 255), kBorder, kBevel, 0x1, 1, kBevelWidth, 3, kButton, 0,
                   true);
  HDC dc = GetWindowDC(wnd_);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetPixel(dc, 0, 30), kBorder);               // the strip's long edge
  EXPECT_EQ(GetPixel(dc, 5, 30), kBevel);                // between the up and middle buttons
  EXPECT_EQ(GetPixel(dc, 199, 30), RGB(255, 255, 255));  // right border not in the set
  ReleaseDC(wnd_, dc);
  // A call with a null window has no expectation; it only has to return.
  ScrollBoxNCPaint(nullptr, 0, 0, 0, 0, 1, kBevelWidth, 3, kButton, 0, true);
}

TEST(ScrollBarButtonSizeTest, SmallFontPlusMillimetres) {
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HFONT small = CreateFontFromHFONT(font, 0, 6, L"Small Fonts");
  ASSERT_NE(small, nullptr);
  const int h = GetHeightOfFont(small, false);
  DeleteObject(small);
  const int dpi = GetDCPixelsPerInch(nullptr);
  if (dpi == 96) {
    // At 96 dpi the size equals the Small Fonts height plus 10; at other DPIs only a lower bound
    // is checked.
    EXPECT_EQ(GetScrollBarButtonSize(font), 4 + 2 + h + 4);
  }
  EXPECT_GT(GetScrollBarButtonSize(font), h);
  // A null font gives size 0.
  EXPECT_EQ(GetScrollBarButtonSize(nullptr), 0);
}

}  // namespace

// Picture and colour tiles, section labels, push buttons and the control bar's
// frame on DIB sections.
#include <gtest/gtest.h>

#include "ctlpaint/control_bar_win.h"
#include "ctlpaint/paintvane.h"
#include "ctlpaint/tests/dib_surface.h"

namespace {

using tessaroxa::ctlpaint::test_support::DibSurface;
using tessaroxa::ctlpaint::test_support::kBlack;
using tessaroxa::ctlpaint::test_support::kWhite;

// Frame colour the tile tests look for on the tile's edge, or one or two pixels inside it.
constexpr COLORREF kTileFrame = RGB(150, 162, 191);

// A stock font, so the tests never delete it.
HFONT GuiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Measures the font's text height in the screen DC. The old object is selected back before the DC
// is released.
int FontHeight(HFONT font) {
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}

// A 20 x 20 picture in one colour.
HBITMAP Picture(COLORREF colour) {
  // A 20 x 20 bitmap from Create24BitDIBitmap, filled through a memory DC and deselected before
  // that DC is deleted. The caller deletes the bitmap.
  const HBITMAP bitmap = Create24BitDIBitmap(20, 20);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const HBRUSH brush = CreateSolidBrush(colour);
  const RECT all{0, 0, 20, 20};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

// Tiles at (10, 10, 90, 110) of a black 100 x 120 surface: 80 x 100.
constexpr RECT kTile{10, 10, 90, 110};

// Black pixels outside kTile. The count equals kOutsideTile, 100 x 120 - 80 x 100 = 4000, only
// when nothing outside the tile was touched.
int OutsideTileBlack(const DibSurface& s) { return s.Count(kBlack) - s.CountIn(kTile, kBlack); }
constexpr int kOutsideTile = 100 * 120 - 80 * 100;

TEST(ViewPaintTest, PictureCombinedWithTheFillAndCaptionBand) {
  const HBITMAP picture = Picture(RGB(0, 128, 0));
  // The caption band is the font's height plus 3, the same value QelViewCaptionRect returns below.
  const int band = FontHeight(GuiFont()) + 3;
  DibSurface surface(100, 120, kBlack);
  ASSERT_TRUE(QelViewPaint(surface.dc(), picture, kTile.left, kTile.top, kTile.right, kTile.bottom,
                           false, RGB(255, 255, 224), false, 0, L"Seal", GuiFont()));
  // With a 16-pixel band, for example, the upper area is 84 rows and the picture's centre is
  // checked at (50, 52).
  const int upper_height = 100 - band;
  // The picture, centred in the upper area, ANDed with the fill.
  EXPECT_EQ(surface.At(10 + 40, 10 + upper_height / 2), RGB(0, 128, 0));
  // Near the corner, outside the 20 x 20 picture, only the fill shows.
  EXPECT_EQ(surface.At(10 + 2, 10 + 2), RGB(255, 255, 224));
  // The caption in dark blue inside the band.
  EXPECT_GT(surface.CountIn(RECT{10, 10 + upper_height, 90, 110}, RGB(0, 0, 191)), 0);
  // No caption pixels appear above the band.
  EXPECT_EQ(surface.CountIn(RECT{10, 10, 90, 10 + upper_height}, RGB(0, 0, 191)), 0);
  EXPECT_EQ(OutsideTileBlack(surface), kOutsideTile);
  DeleteObject(picture);
}

// Each case paints a framed tile with no picture. The checked pixels are at row 50: column 10 is
// the edge, and columns 11 and 12 are one and two pixels in.
TEST(ViewPaintTest, FramesByState) {
  struct Case {
    BYTE state;
    const wchar_t* caption;
    COLORREF fill_at_centre;
    COLORREF at_edge;    // (0, 40) of the tile
    COLORREF at_inset1;  // (1, 40)
  };
  const COLORREF fill = RGB(255, 255, 224);
  // A bare normal tile keeps a one-pixel frame on its edge, and a caption removes it. A checked
  // tile's frame moves to columns 11 and 12, and a bare checked tile is filled light blue out to
  // its edge.
  const Case cases[] = {
      {0, L"", fill, kTileFrame, fill},                              // normal, bare: one pixel
      {0, L"Seal", fill, fill, fill},                                // normal with caption: none
      {2, L"", RGB(198, 211, 239), RGB(198, 211, 239), kTileFrame},  // checked: inset by one
      {2, L"Seal", fill, fill, kTileFrame},
  };
  for (const Case& c : cases) {
    DibSurface surface(100, 120, kBlack);
    ASSERT_TRUE(QelViewPaint(surface.dc(), nullptr, kTile.left, kTile.top, kTile.right,
                             kTile.bottom, false, fill, true, c.state, c.caption, GuiFont()));
    EXPECT_EQ(surface.At(10 + 40, 10 + 30), c.fill_at_centre) << int(c.state);
    EXPECT_EQ(surface.At(10, 10 + 40), c.at_edge) << int(c.state);
    EXPECT_EQ(surface.At(11, 10 + 40), c.at_inset1) << int(c.state);
    if (c.state == 2) {
      EXPECT_EQ(surface.At(12, 10 + 40), kTileFrame);
    }
    EXPECT_EQ(OutsideTileBlack(surface), kOutsideTile);
  }
  // Hot: dotted focus frames change the upper area's edge.
  DibSurface hot(100, 120, kBlack);
  ASSERT_TRUE(QelViewPaint(hot.dc(), nullptr, kTile.left, kTile.top, kTile.right, kTile.bottom,
                           false, fill, true, 1, L"", GuiFont()));
  // Column 10 holds 90 pixels from row 10 to 99. Fewer than 90 of them in the fill colour shows
  // that the dotted frame breaks it.
  EXPECT_LT(hot.CountIn(RECT{10, 10, 11, 100}, fill), 90);
  // The centre keeps the fill.
  EXPECT_EQ(hot.At(10 + 40, 10 + 30), fill);
}

TEST(ViewPaintTest, ColorBoxAndRefusals) {
  DibSurface surface(100, 120, kBlack);
  // Colour-box mode (the true after the rectangle) draws a swatch of the given colour. It needs no
  // picture, caption or font.
  ASSERT_TRUE(QelViewPaint(surface.dc(), nullptr, kTile.left, kTile.top, kTile.right, kTile.bottom,
                           true, RGB(200, 0, 100), false, 0, nullptr, nullptr));
  EXPECT_EQ(surface.At(50, 60), RGB(200, 0, 100));
  EXPECT_EQ(surface.At(12, 60), kWhite);  // the swatch's outline inside the etched edge
  EXPECT_EQ(OutsideTileBlack(surface), kOutsideTile);
  DibSurface untouched(20, 20, kBlack);
  // A null DC is refused.
  EXPECT_FALSE(QelViewPaint(nullptr, nullptr, 0, 0, 10, 10, true, 0, false, 0, nullptr, nullptr));
  // A zero-width rectangle (left and right both 10) is refused, and the surface keeps all 400
  // black pixels.
  EXPECT_FALSE(QelViewPaint(untouched.dc(), nullptr, 10, 0, 10, 10, false, kWhite, false, 0,
                            nullptr, nullptr));
  EXPECT_EQ(untouched.Count(kBlack), 400);
}

TEST(ViewPaintTest, CaptionRectAndObjectHeight) {
  const int font_height = FontHeight(GuiFont());
  RECT r{1, 2, 3, 4};
  // The band sits at the bottom. With a 13-pixel font the call returns 16 and sets top to 84,
  // right to 80 and bottom to 101, one past the given height.
  EXPECT_EQ(QelViewCaptionRect(&r, L"Seal", GuiFont(), 80, 100), font_height + 3);
  EXPECT_EQ(r.top, 100 - font_height - 3);
  EXPECT_EQ(r.bottom, 101);
  EXPECT_EQ(r.right, 80);
  // An empty caption returns 0 and empties the rectangle.
  EXPECT_EQ(QelViewCaptionRect(&r, L"", GuiFont(), 80, 100), 0);
  EXPECT_TRUE(IsRectEmpty(&r));
  // Without a rectangle the height is still returned.
  EXPECT_EQ(QelViewCaptionRect(nullptr, L"Seal", GuiFont(), 80, 100), font_height + 3);

  // Without an icon the object is the font height plus 59 high. With the 20-pixel icon it is the
  // font height plus 31 (20 + 11).
  EXPECT_EQ(QelUnicodeDirviewObjHeight(GuiFont(), nullptr), font_height + 59);
  const HBITMAP icon = Picture(kWhite);
  EXPECT_EQ(QelUnicodeDirviewObjHeight(GuiFont(), icon), font_height + 20 + 11);
  DeleteObject(icon);
}

TEST(TileLabelPaintTest, TriangleCaptionAndLine) {
  constexpr COLORREF kInk = RGB(200, 30, 30);
  DibSurface surface(220, 30, kWhite);
  // A label 200 wide and 21 high on a 220 x 30 white surface. The triangle's side runs down column
  // 0 from row 0 to 20, with its tip at (10, 10).
  ASSERT_TRUE(UnicodeTileLabelPaint(surface.dc(), GuiFont(), kInk, 200, 21, L"Border"));
  EXPECT_EQ(surface.At(0, 0), kInk);
  EXPECT_EQ(surface.At(0, 20), kInk);
  EXPECT_EQ(surface.At(9, 10), kInk);    // near the tip (10, 10)
  EXPECT_EQ(surface.At(5, 2), kWhite);   // right of the slanted side
  // The line along row 10 reaches x 199, the last column inside the width of 200.
  EXPECT_EQ(surface.At(199, 10), kInk);  // the line reaches the width
  EXPECT_EQ(surface.At(199, 9), kWhite);
  // Nothing is drawn right of the width (20 x 30 = 600 pixels) or below the height (220 x 9 =
  // 1980).
  EXPECT_EQ(surface.CountIn(RECT{200, 0, 220, 30}, kWhite), 20 * 30);
  EXPECT_EQ(surface.CountIn(RECT{0, 21, 220, 30}, kWhite), 220 * 9);
  EXPECT_FALSE(UnicodeTileLabelPaint(nullptr, GuiFont(), kInk, 200, 21, L"Border"));
  // A width of 0 is refused.
  EXPECT_FALSE(UnicodeTileLabelPaint(surface.dc(), GuiFont(), kInk, 0, 21, L"Border"));
}

TEST(PushButtonPaintTest, HalvesOutlineAndFocus) {
  struct Case {
    bool new_style;
    bool enabled;
    BYTE mouse;
    COLORREF upper;
    COLORREF lower;
    COLORREF outline;
  };
  // All enabled buttons share the outline (200, 224, 232); the colours of the two halves change
  // with the style and the mouse value.
  const Case cases[] = {
      {false, false, 0, RGB(250, 250, 250), RGB(243, 243, 243), RGB(218, 218, 218)},
      {false, true, 0, RGB(231, 243, 246), RGB(216, 240, 248), RGB(200, 224, 232)},
      {true, true, 1, RGB(246, 250, 233), RGB(246, 255, 213), RGB(200, 224, 232)},
      {true, true, 2, RGB(228, 227, 207), RGB(228, 232, 187), RGB(200, 224, 232)},
  };
  // A button at (5, 5, 85, 25): the middle row is 15, the last upper one.
  for (const Case& c : cases) {
    // The whole 80 x 20 button at (5, 5, 85, 25) is painted, leaving 2700 - 1600 = 1100 black
    // pixels around it.
    DibSurface surface(90, 30, kBlack);
    ASSERT_TRUE(QelUnicodeButtonPaint(surface.dc(), GuiFont(), kBlack, c.enabled, false,
                                      c.new_style, c.mouse, 5, 5, 85, 25, L""));
    EXPECT_EQ(surface.At(8, 15), c.upper);
    EXPECT_EQ(surface.At(8, 16), c.lower);
    // (5, 5) and (84, 24) are the first and last pixels inside the rectangle, and both lie on the
    // outline.
    EXPECT_EQ(surface.At(5, 5), c.outline);
    EXPECT_EQ(surface.At(84, 24), c.outline);
    EXPECT_EQ(surface.Count(kBlack), 90 * 30 - 80 * 20);
  }
  // Focus: a dotted frame two pixels in; the caption in its colour.
  DibSurface focused(90, 30, kBlack);
  ASSERT_TRUE(QelUnicodeButtonPaint(focused.dc(), GuiFont(), RGB(0, 0, 255), true, true, false, 0,
                                    5, 5, 85, 25, L"OK"));
  // Row 7 is two pixels inside the top edge at 5. The dots leave it fewer than 70 face pixels
  // between x 10 and 80, while row 6 keeps all 70.
  EXPECT_LT(focused.CountIn(RECT{10, 7, 80, 8}, RGB(231, 243, 246)), 70);
  EXPECT_EQ(focused.CountIn(RECT{10, 6, 80, 7}, RGB(231, 243, 246)), 70);
  // The caption is drawn in the blue passed as the text colour.
  EXPECT_GT(focused.Count(RGB(0, 0, 255)), 0);
  EXPECT_FALSE(
      QelUnicodeButtonPaint(nullptr, GuiFont(), 0, true, false, false, 0, 0, 0, 9, 9, L""));
}

TEST(ControlBarPaintTest, FramesAndGripBand) {
  namespace cp = tessaroxa::ctlpaint;
  constexpr COLORREF kBk = RGB(240, 240, 230);
  constexpr COLORREF kFrame = RGB(0, 0, 255);
  constexpr COLORREF kGrip = RGB(255, 0, 0);
  const HBRUSH brush = CreateSolidBrush(kBk);
  // A bar 100 x 60. The orientation decides where the grip band runs.
  cp::ControlBarFrame frame{100, 60, 3, 6, 3, cp::ControlBarOrientation::kVertical};
  {
    DibSurface surface(100, 60, kBlack);
    ASSERT_TRUE(cp::PaintControlBarFrame(surface.dc(), frame, brush, kFrame, kGrip));
    // The band along the top, 9 thick: lines at rows 3 and 5.
    EXPECT_EQ(surface.At(50, 3), kGrip);
    EXPECT_EQ(surface.At(50, 5), kGrip);
    EXPECT_EQ(surface.At(50, 4), kBk);
    EXPECT_EQ(surface.At(50, 8), kBk);
    // Two nested frames inside the sunken side edges; the bottom row is the brush.
    EXPECT_EQ(surface.At(1, 30), kFrame);
    EXPECT_EQ(surface.At(2, 30), kFrame);
    EXPECT_EQ(surface.At(3, 30), kBlack);
    // The sunken edge covers column 0, so it is no longer black.
    EXPECT_NE(surface.At(0, 30), kBlack);
    EXPECT_EQ(surface.At(50, 59), kBk);
    // The client area inside the frames is left untouched.
    EXPECT_EQ(surface.At(50, 30), kBlack);  // the client area stays
  }
  frame.orientation = cp::ControlBarOrientation::kHorizontal;
  {
    DibSurface surface(100, 60, kBlack);
    ASSERT_TRUE(cp::PaintControlBarFrame(surface.dc(), frame, brush, kFrame, kGrip));
    // In horizontal orientation the band runs down the left side: column 3 is a grip line and
    // column 4 is background.
    EXPECT_EQ(surface.At(3, 30), kGrip);  // band down the left
    EXPECT_EQ(surface.At(4, 30), kBk);
    EXPECT_NE(surface.At(50, 0), kBlack);  // raised edge all round
    EXPECT_NE(surface.At(50, 59), kBlack);
    EXPECT_EQ(surface.At(50, 1), kFrame);
    EXPECT_EQ(surface.At(50, 2), kFrame);
    EXPECT_EQ(surface.At(50, 3), kBlack);
  }
  // With border width 0 and bevel kind 1 nothing is painted and the call returns false, so all
  // 6000 pixels stay black.
  frame.border_width = 0;
  frame.bevel_kind = 1;
  DibSurface nothing(100, 60, kBlack);
  EXPECT_FALSE(cp::PaintControlBarFrame(nothing.dc(), frame, brush, kFrame, kGrip));
  EXPECT_EQ(nothing.Count(kBlack), 6000);
  // A null window is refused.
  EXPECT_FALSE(QelControlBarNCPaint(nullptr, 3, 6, 3, brush, cbVert, kFrame, kGrip));
  // Through a window: its size and its window DC, the client area left out.
  const HWND bar = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_BORDER, 0, 0, 100, 60, nullptr,
                                   nullptr, nullptr, nullptr);
  // The same three numbers as the frame structure, in vertical orientation; the call succeeds.
  EXPECT_TRUE(QelControlBarNCPaint(bar, 3, 6, 3, brush, cbVert, kFrame, kGrip));
  EXPECT_TRUE(QelControlBarNCPaint(bar, 0, 6, 3, brush, cbHorz, kFrame, kGrip));
  // With the first number at 0, changing the last from 3 to 1 makes the call fail.
  EXPECT_FALSE(QelControlBarNCPaint(bar, 0, 6, 1, brush, cbHorz, kFrame, kGrip));
  DestroyWindow(bar);
  DeleteObject(brush);
}

}  // namespace

// Every XOR painter drawn twice leaves the picture as it was, and drawn once
// changes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ctlpaint/paintvane.h"
#include "ctlpaint/tests/dib_surface.h"

namespace {

using tessaroxa::ctlpaint::test_support::DibSurface;

// Pairs a painter call with a name for the failure message; each lambda holds its own arguments,
// so calling it twice repeats exactly the same drawing.
struct XorPainter {
  std::string name;
  std::function<void(HDC)> paint;
};

// A round grip picture: a dark disc on white, as the grips' masks look. Not
// selected into any DC, so the painter can select it.
HBITMAP GripMask() {
  // Built once on the first call and kept for the rest of the run: a 12 x 12 white square with a
  // black ellipse from (1, 1) to (11, 11).
  static const HBITMAP mask = [] {
    const HBITMAP bitmap = Create24BitDIBitmap(12, 12);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 12, 12, WHITENESS);
    const HGDIOBJ old_brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Ellipse(dc, 1, 1, 11, 11);
    SelectObject(dc, old_brush);
    // Putting the old bitmap back before DeleteDC leaves the mask selected in no DC; GDI lets a
    // bitmap sit in only one DC at a time, so the painter could not select it otherwise.
    SelectObject(dc, old_bitmap);
    DeleteDC(dc);
    return bitmap;
  }();
  return mask;
}

TEST(XorPaintTest, DrawingTwiceRestoresThePicture) {
  const XorPainter painters[] = {
      {"DrawFocus", [](HDC dc) { DrawFocus(dc, 3, 4, 40, 30, RGB(255, 0, 0)); }},
      {"DrawCenterLines", [](HDC dc) { DrawCenterLines(dc, 5, 5, 30, 25); }},
      {"DrawThickFocus", [](HDC dc) { DrawThickFocus(dc, 2, 2, 44, 34, RGB(0, 0, 255), 3); }},
      {"DragHandlePaint",
       [](HDC dc) { DragHandlePaint(dc, 9, 9, nullptr, RGB(255, 16, 16), RGB(16, 255, 16)); }},
      {"DragHandlePaint mask", [](HDC dc) { DragHandlePaint(dc, 12, 12, GripMask(), 0, 0); }},
      {"DragMultiSelPaint", [](HDC dc) { DragMultiSelPaint(dc, 40, 30); }},
      {"DrawRulerPositionFlag",
       [](HDC dc) {
         // A fresh `last` for each call, so both calls of a pair start from the same value.
         int last = 0;
         DrawRulerPositionFlag(dc, rtHorzRuler, 4, 4, 48, 24, RGB(255, 0, 0), &last, 20, false);
       }},
      {"DrawRulerPositionFlag vertical",
       [](HDC dc) {
         int last = 0;
         DrawRulerPositionFlag(dc, rtVertRuler, 4, 4, 24, 36, RGB(0, 0, 255), &last, 18, false);
       }},
  };
  // Each painter gets its own striped surface, so XOR is checked against a picture that is not one
  // flat colour.
  for (const XorPainter& painter : painters) {
    DibSurface surface(48, 36, RGB(255, 255, 255));
    surface.Stripe();
    const std::vector<COLORREF> before = surface.Pixels();
    painter.paint(surface.dc());
    // Without this check, a painter that draws nothing would also pass the restore check below.
    EXPECT_NE(surface.Pixels(), before) << painter.name << " drew nothing";
    painter.paint(surface.dc());
    EXPECT_EQ(surface.Pixels(), before) << painter.name;
  }
}

// The grips pass the picture of CreateDragHandleImage: each pixel becomes the
// inverted mask pixel XOR the pixel, and nothing right or below the size changes.
TEST(XorPaintTest, MaskedGripWithTheRealGripPicture) {
  constexpr int kSize = 15;
  const HBITMAP grip = CreateDragHandleImage(kSize, RGB(255, 16, 16));
  ASSERT_NE(grip, nullptr);
  std::vector<COLORREF> mask;
  {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, grip);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) mask.push_back(GetPixel(dc, x, y));
    }
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  // Three pixels wider and higher than the grip, so the rows and columns beyond it show whether
  // anything outside the size changed.
  DibSurface surface(kSize + 3, kSize + 3, RGB(255, 255, 255));
  surface.Stripe();
  const std::vector<COLORREF> before = surface.Pixels();
  ASSERT_TRUE(DragHandlePaint(surface.dc(), kSize, kSize, grip, 0, 0));
  const std::vector<COLORREF> after = surface.Pixels();
  int wrong = 0;
  int changed = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      const std::size_t i = static_cast<std::size_t>(y * surface.width() + x);
      COLORREF expected = before[i];
      if (x < kSize && y < kSize) {
        // Masking to 24 bits drops the top byte that ~ sets. A white mask pixel 0xFFFFFF inverts
        // to 0xFF000000, which leaves the pixel as it was; a black one, 0, inverts to all ones and
        // flips every colour bit of the pixel.
        expected = (~mask[static_cast<std::size_t>(y * kSize + x)] ^ before[i]) & 0xFFFFFF;
      }
      wrong += after[i] != expected ? 1 : 0;
      changed += after[i] != before[i] ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(changed, kSize);  // the ring and its fill show
  ASSERT_TRUE(DragHandlePaint(surface.dc(), kSize, kSize, grip, 0, 0));
  EXPECT_EQ(surface.Pixels(), before);
  DeleteObject(grip);
}

TEST(XorPaintTest, RubberBandKeepsOnlyTheLastFrame) {
  DibSurface surface(60, 60, RGB(255, 255, 255));
  const std::vector<COLORREF> blank = surface.Pixels();
  RECT frame{};
  POINT anchor{};
  // The first frame is empty: the anchor and both sides sit at the press point (40, 40).
  ASSERT_TRUE(DrawFirstFocus(surface.dc(), &frame, &anchor, 40, 40, RGB(255, 255, 255)));
  EXPECT_EQ(anchor.x, 40);
  EXPECT_EQ(frame.left, 40);
  EXPECT_EQ(frame.right, 40);
  // Dragged up and left of the anchor: stored normalised.
  ASSERT_TRUE(DrawNextFocus(surface.dc(), &frame, 40, 40, 10, 20, RGB(255, 255, 255)));
  EXPECT_EQ(frame.left, 10);
  EXPECT_EQ(frame.top, 20);
  EXPECT_EQ(frame.right, 40);
  EXPECT_EQ(frame.bottom, 40);
  ASSERT_TRUE(DrawNextFocus(surface.dc(), &frame, 40, 40, 50, 55, RGB(255, 255, 255)));
  // (10, 20) was a corner of the previous frame; it is white again only if the second call erased
  // that frame before drawing the new one.
  EXPECT_EQ(surface.At(10, 20), RGB(255, 255, 255));  // the old frame is gone
  // Only the newest frame should be left, so drawing it once more by XOR must bring back the blank
  // surface.
  DrawFocus(surface.dc(), frame.left, frame.top, frame.right, frame.bottom, RGB(255, 255, 255));
  EXPECT_EQ(surface.Pixels(), blank);
}

TEST(XorPaintTest, RefusesUnusableArguments) {
  DibSurface surface(8, 8, RGB(255, 255, 255));
  EXPECT_FALSE(DragHandlePaint(nullptr, 4, 4, nullptr, 0, 0));
  EXPECT_FALSE(DragHandlePaint(surface.dc(), 0, 4, nullptr, 0, 0));
  EXPECT_FALSE(DragHandlePaint(surface.dc(), 4, -1, nullptr, 0, 0));
  EXPECT_FALSE(DrawThickFocus(surface.dc(), 0, 0, 8, 8, 0, 0));
  EXPECT_FALSE(DragMultiSelPaintParentDC(GetDesktopWindow(), 10, 10, 10, 20));
  EXPECT_FALSE(DragMultiSelPaintParentDC(nullptr, 0, 0, 10, 20));
  EXPECT_FALSE(DrawFocus(nullptr, 0, 0, 8, 8, 0));
  // 64 is all 8 x 8 pixels, so none of the refused calls drew anything.
  EXPECT_EQ(surface.Count(RGB(255, 255, 255)), 64);
}

TEST(DragHandleExportsTest, AsTheGripsCallThem) {
  RECT r{};
  // The first call, with (5, 5), is expected to return false and leave left 5 and bottom 100; the
  // second, with (150, 0), to return true with left 100 and right 150.
  EXPECT_FALSE(DragHandleMoveDelta(&r, 0, 0, 100, 100, 0, 5, 5));
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.bottom, 100);
  EXPECT_TRUE(DragHandleMoveDelta(&r, 0, 0, 100, 100, 0, 150, 0));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 150);
  EXPECT_FALSE(DragHandleMoveDelta(nullptr, 0, 0, 100, 100, 0, 5, 5));
  EXPECT_EQ(DragHandleGetColor(3, 1), RGB(16, 16, 255));
  EXPECT_EQ(DragHandleGetCursor(27), 20);
  EXPECT_TRUE(MouseInDragHandle(8, 8, 4, 4));
  EXPECT_FALSE(MouseInDragHandle(8, 8, 0, 0));
}

TEST(FormBackgroundTest, GradientFromWhiteTowardsBlue) {
  // Both functions are expected to paint the same gradient: white on the top row, (216, 240, 248)
  // on the bottom, every pixel covered, and to refuse a zero width or a null DC.
  for (auto paint : {GradientDrawBkgnd, DrawFormBkgnd}) {
    DibSurface surface(10, 100, RGB(0, 0, 0));
    ASSERT_TRUE(paint(surface.dc(), 10, 100));
    EXPECT_EQ(surface.At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(surface.At(9, 0), RGB(255, 255, 255));
    EXPECT_EQ(surface.At(9, 99), RGB(216, 240, 248));
    EXPECT_EQ(surface.At(5, 50), RGB(236, 248, 252));  // 255 - 19.5 to even
    EXPECT_EQ(surface.Count(RGB(0, 0, 0)), 0);
    EXPECT_FALSE(paint(surface.dc(), 0, 100));
    EXPECT_FALSE(paint(nullptr, 10, 100));
  }
  // A single row is expected to be all white, the top colour.
  DibSurface one_row(4, 1, RGB(0, 0, 0));
  ASSERT_TRUE(GradientDrawBkgnd(one_row.dc(), 4, 1));
  EXPECT_EQ(one_row.Count(RGB(255, 255, 255)), 4);
}

TEST(FormBackgroundTest, CaptionStripAndCloseBox) {
  DibSurface surface(100, 60, RGB(0, 0, 0));
  DrawFormNClient(surface.dc(), 100, 60);
  const COLORREF frame = RGB(184, 208, 216);
  EXPECT_EQ(surface.At(40, 4), RGB(255, 216, 248));
  EXPECT_EQ(surface.At(40, 12), RGB(216, 240, 248));
  EXPECT_EQ(surface.At(40, 0), frame);
  EXPECT_EQ(surface.At(40, 20), frame);
  EXPECT_EQ(surface.At(0, 40), frame);
  EXPECT_EQ(surface.At(99, 40), frame);
  EXPECT_EQ(surface.At(40, 59), frame);
  EXPECT_EQ(surface.At(79, 10), frame);         // the close box's left side
  EXPECT_EQ(surface.At(40, 40), RGB(0, 0, 0));  // the body is the dialog's own

  // Drawn first with 0 and then with 1; the crossing pixel is expected to change colour between
  // the two.
  DrawCloseButton(surface.dc(), 100, 0);
  EXPECT_EQ(surface.At(89, 10), RGB(255, 144, 152));  // where the two bars cross
  EXPECT_EQ(surface.At(89, 4), RGB(255, 216, 248));   // above the crossing
  DrawCloseButton(surface.dc(), 100, 1);
  EXPECT_EQ(surface.At(89, 10), RGB(255, 64, 72));
  // After the drawing with 1 no pixel of the first colour is left in the box's area, so the second
  // drawing covers the first completely.
  EXPECT_EQ(surface.CountIn(RECT{80, 0, 100, 21}, RGB(255, 144, 152)), 0);
}

}  // namespace

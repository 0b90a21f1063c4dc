// The minimise, restore and close buttons shown on the menu line while a document
// window is maximised.
#include <algorithm>

#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paint_values.h"
#include "ctlpaint/paintvane.h"
#include "ctlpaint/status_layout.h"

namespace cp = tessaroxa::ctlpaint;

using tessaroxa::ctlpaint::PenAndBrush;

namespace {

constexpr COLORREF kHotPen = RGB(49, 105, 198);
constexpr COLORREF kHotFill = RGB(198, 211, 239);
constexpr COLORREF kFill = RGB(239, 239, 239);
constexpr COLORREF kGlyph = RGB(0, 128, 255);
constexpr COLORREF kCross = RGB(232, 15, 0);

// A window outline with a title bar two pixels thick, its top left at (x, y).
void WindowOutline(HDC dc, int x, int y, int size) {
  {
    // The frame's pen and brush are scoped so they are released before the 2-pixel title pen is
    // set up.
    PenAndBrush frame(dc, 1, kGlyph, RGB(255, 255, 255));
    Rectangle(dc, x, y, x + size, y + size);
  }
  PenAndBrush title(dc, 2, kGlyph, kGlyph);
  cp::Line(dc, x, y + 1, x + size - 1, y + 1);
}

void DrawGlyph(HDC dc, int index, const cp::Rect& box) {
  const int cx = (box.left + box.right) / 2;
  const int cy = (box.top + box.bottom) / 2;
  // The glyph's half-size is a quarter of the box's shorter side, but never under 2. For example,
  // a 20 x 18 box gives 4.
  const int half = std::max(2, std::min(box.right - box.left, box.bottom - box.top) / 4);
  if (index == 1) {
    PenAndBrush bar(dc, 2, kGlyph, kGlyph);
    cp::Line(dc, cx - half, cy + half - 1, cx + half, cy + half - 1);
  } else if (index == 2) {
    // Two outlines of this size are drawn, the first shifted right by 2 and the second down by 3.
    // The second is drawn later with a white fill, so it covers part of the first.
    const int size = half + half / 2 + 1;
    WindowOutline(dc, cx - half + 2, cy - half, size);
    WindowOutline(dc, cx - half, cy - half + 3, size);
  } else {
    PenAndBrush cross(dc, 1, kCross, kCross);
    // Each diagonal is drawn three times, offset one pixel left and right, which makes the cross
    // about three pixels thick.
    for (int shift = -1; shift <= 1; ++shift) {
      cp::Line(dc, cx - half + shift, cy - half, cx + half + shift + 1, cy + half + 1);
      cp::Line(dc, cx + half + shift, cy - half, cx - half + shift - 1, cy + half + 1);
    }
  }
}

}  // namespace

extern "C" BOOL WINAPI DrawSystemBar(HDC dc, BYTE hot_button, int width, int height) {
  if (dc == nullptr) return FALSE;
  for (int index = 1; index <= 3; ++index) {
    const cp::Rect box = cp::SystemBarButton(index, width, height);
    {
      const bool hot = index == hot_button;
      // The face pen and brush are scoped so they are gone before DrawGlyph selects its own.
      PenAndBrush face(dc, 1, hot ? kHotPen : RGB(255, 255, 255), hot ? kHotFill : kFill);
      RoundRect(dc, box.left, box.top, box.right, box.bottom, 3, 3);
    }
    DrawGlyph(dc, index, box);
  }
  // All three buttons are drawn whatever hot_button is. A value of 0 means no hot button and
  // returns TRUE. A value above 3 also leaves none hot but returns FALSE.
  return hot_button <= 3;
}

extern "C" BYTE WINAPI GetSystemBarButtonIndex(int x, int y, int width, int height) {
  // The index is 0 to 3, so it fits a BYTE.
  return static_cast<BYTE>(cp::SystemBarButtonAt(x, y, width, height));
}

// One owner-drawn item of the designer's main menu.
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paintvane.h"

namespace {

using tessaroxa::ctlpaint::FillSolid;

constexpr COLORREF kSelectedText = RGB(255, 0, 0);
constexpr COLORREF kShortcutText = RGB(0, 128, 255);
constexpr COLORREF kCheckMark = RGB(0, 128, 255);
constexpr COLORREF kCheckShadow = RGB(175, 175, 255);

// Draws the rectangle (l, t, r, b) with a pen of pen_width in pen_color and a brush of
// brush_color, both set up by PenAndBrush for this one Rectangle call.
void Box(HDC dc, int l, int t, int r, int b, COLORREF pen_color, COLORREF brush_color,
         int pen_width = 1) {
  tessaroxa::PenAndBrush ink(dc, pen_width, pen_color, brush_color);
  Rectangle(dc, l, t, r, b);
}

// The check mark in the box (l, t, r, b) of an item whose height less 2 is h.
void CheckMark(HDC dc, const RECT& box, int h) {
  // o is the short stroke's length: a quarter of h less one. For example, an item from t = 0 to b
  // = 20 gives h = 18 and o = 3. With a box of (1, 1, 21, 19), p0 = (5, 10), p1 = (8, 13) and p2.x
  // = 17.
  const int o = h / 4 - 1;
  POINT p0{box.left + h / 2 - o - 2, box.top + h / 2};
  POINT p1{p0.x + o, p0.y + o};
  POINT p2{box.right + o - h / 2 + 2, 0};
  // d is the long stroke's width (17 - 8 = 9 in the example). When d is less than 2 * o, p1 moves
  // one pixel up and left. d then grows by one, so it still equals p2.x - p1.x.
  int d = p2.x - p1.x;
  if (d < 2 * o) {
    --p1.x, --p1.y;
    ++d;
  }
  // The long stroke rises at 45 degrees, so its tip lies d rows above p1 (13 - 9 = 4 in the
  // example).
  p2.y = p1.y - d;
  // Two pixels thick, the mark spans p2.y to p1.y + 1; keep it no lower than centred.
  if (p2.y + p1.y + 1 > box.top + box.bottom) {
    --p0.y, --p1.y, --p2.y;
  }
  // The three points, then the same points one row lower in reverse order, outline the
  // two-pixel-thick band that Polygon fills.
  const POINT mark[6] = {p0, p1, p2, {p2.x, p2.y + 1}, {p1.x, p1.y + 1}, {p0.x, p0.y + 1}};
  {
    tessaroxa::PenAndBrush ink(dc, 2, kCheckMark, kCheckMark);
    Polygon(dc, mark, 6);
  }
  // A one-pixel shadow runs two rows below the short stroke and ends one pixel right of and below
  // the tip.
  tessaroxa::ScopedPen shadow(dc, PS_SOLID, 1, kCheckShadow);
  const POINT line[3] = {{p0.x, p0.y + 2}, {p1.x, p1.y + 2}, {p2.x + 1, p2.y + 1}};
  Polyline(dc, line, 3);
}

}  // namespace

// Returns FALSE only for a null dc. A null caption or short_cut_text only skips that text.
extern "C" BOOL WINAPI DrawMenuItem(HDC dc, int l, int t, int r, int b, const wchar_t* caption,
                                    const wchar_t* short_cut_text, COLORREF bk_color,
                                    COLORREF sel_frame_color, COLORREF sel_fill_color,
                                    COLORREF strip_color, COLORREF gray_color, COLORREF text_color,
                                    bool selected, bool disabled, bool checked, bool radio_item,
                                    bool is_line) {
  if (dc == nullptr) return FALSE;
  // w is the width of the left strip that holds the check mark: the menu-size metric plus 4.
  const int w = GetSystemMetrics(SM_CXMENUSIZE) + 4;
  // A selected item is framed and filled as a whole. Otherwise the strip and the rest of the item
  // get separate colours.
  if (selected) {
    Box(dc, l, t, r, b, sel_frame_color, sel_fill_color);
  } else {
    FillSolid(dc, RECT{l, t, l + w, b}, strip_color);
    Box(dc, l + w, t, r, b, bk_color, bk_color);
  }
  // A separator is a one-pixel gray line at mid-height less one (rows 0 to 8 give y = 3). It
  // returns before any text is drawn.
  if (is_line) {
    const int y = (t + b) / 2 - 1;
    FillSolid(dc, RECT{l + w + 5, y, r - 2, y + 1}, gray_color);
    return TRUE;
  }
  // SaveDC and RestoreDC keep the background mode and text colour set here from staying on the
  // caller's DC.
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  // The text starts at a fixed 30 pixels from l, whatever w is.
  RECT text{l + 30, t + 1, r, b};
  const UINT format = DT_SINGLELINE | DT_VCENTER;
  if (caption != nullptr) {
    // The colour is chosen in this order: disabled, then selected, then normal.
    SetTextColor(dc, disabled ? gray_color : selected ? kSelectedText : text_color);
    DrawTextW(dc, caption, -1, &text, format | DT_LEFT);
  }
  if (short_cut_text != nullptr) {
    RECT right = text;
    // The shortcut is right-aligned 10 pixels in from the right edge. DT_NOPREFIX shows an
    // ampersand as it is, while the caption keeps prefix underlining.
    right.right -= 10;
    SetTextColor(dc, disabled ? gray_color : kShortcutText);
    DrawTextW(dc, short_cut_text, -1, &right, format | DT_RIGHT | DT_NOPREFIX);
  }
  RestoreDC(dc, saved);
  // The check marks are drawn after RestoreDC, with the DC as the caller left it.
  if (checked) {
    if (radio_item) {
      // A checked radio item is a black square inset 6 pixels inside the strip.
      FillSolid(dc, RECT{l + 6, t + 6, l + w - 6, b - 6}, RGB(0, 0, 0));
    } else {
      const RECT box{l + 1, t + 1, l + w - 2, b - 1};
      Box(dc, box.left, box.top, box.right, box.bottom, sel_frame_color, sel_fill_color);
      // b - t - 2 is the h that CheckMark expects.
      CheckMark(dc, box, b - t - 2);
    }
  }
  return TRUE;
}

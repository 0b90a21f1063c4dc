// Focus frames: rubber bands, centre lines and thick frames, all by XOR.
#include "ctlpaint/focus_win.h"

#include "ctlpaint/paint_values.h"
#include "ctlpaint/paintvane.h"

namespace tessaroxa::ctlpaint {

BOOL XorFocusFrame(HDC dc, const RECT& rect, COLORREF bk_color) {
  if (dc == nullptr) return FALSE;
  // The background colour is swapped in only for this draw and restored whether or not the draw
  // succeeded.
  const COLORREF old_bk = SetBkColor(dc, bk_color);
  const BOOL done = DrawFocusRect(dc, &rect);
  SetBkColor(dc, old_bk);
  return done;
}

}  // namespace tessaroxa::ctlpaint

namespace {

namespace cp = tessaroxa::ctlpaint;

constexpr COLORREF kCenterLineColor = RGB(57, 44, 16);

}  // namespace

extern "C" BOOL WINAPI DrawFocus(HDC dc, int l, int t, int r, int b, COLORREF bk_color) {
  return cp::XorFocusFrame(dc, RECT{l, t, r, b}, bk_color);
}

extern "C" BOOL WINAPI DrawCenterLines(HDC dc, int l, int t, int r, int b) {
  if (dc == nullptr) return FALSE;
  RECT frame{l, t, r, b};
  // For l = 0 and r = 100 the frame spans -1 to 101, so shifting it right by 51 puts its left edge
  // on x = 50, the centre. The downward copy likewise puts its top edge on the middle row.
  InflateRect(&frame, 1, 1);
  RECT across = frame;
  OffsetRect(&across, (frame.right - frame.left) / 2, 0);
  RECT down = frame;
  OffsetRect(&down, 0, (frame.bottom - frame.top) / 2);
  const BOOL first = cp::XorFocusFrame(dc, across, kCenterLineColor);
  const BOOL second = cp::XorFocusFrame(dc, down, kCenterLineColor);
  // True only when both lines drew.
  return first && second;
}

extern "C" BOOL WINAPI DrawThickFocus(HDC dc, int l, int t, int r, int b, COLORREF bk_color,
                                      int width) {
  if (dc == nullptr || width <= 0) return FALSE;
  RECT frame{l, t, r, b};
  // Each pass draws one frame a pixel inside the last, so `width` nested frames form a band;
  // repeating the call with the same arguments removes it.
  for (int i = 0; i < width; ++i) {
    cp::XorFocusFrame(dc, frame, bk_color);
    InflateRect(&frame, -1, -1);
  }
  return TRUE;
}

extern "C" bool WINAPI DrawFirstFocus(HDC dc, RECT* frame, POINT* anchor, int x, int y,
                                      COLORREF bk_color) {
  if (dc == nullptr || frame == nullptr || anchor == nullptr) return false;
  *anchor = POINT{x, y};
  *frame = RECT{x, y, x, y};
  return cp::XorFocusFrame(dc, *frame, bk_color) != FALSE;
}

extern "C" bool WINAPI DrawNextFocus(HDC dc, RECT* frame, int l, int t, int r, int b,
                                     COLORREF bk_color) {
  if (dc == nullptr || frame == nullptr) return false;
  // Erases the frame drawn by the previous call, so `frame` and `bk_color` must be what that call
  // drew with.
  cp::XorFocusFrame(dc, *frame, bk_color);
  cp::Rect next{l, t, r, b};
  cp::OrderRect(next);
  *frame = RECT{next.left, next.top, next.right, next.bottom};
  return cp::XorFocusFrame(dc, *frame, bk_color) != FALSE;
}

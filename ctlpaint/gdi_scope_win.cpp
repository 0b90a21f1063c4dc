/*
 * Solid-colour fill and frame helpers that make a brush for each call, and line helpers that move
 * to the start, then draw. LineIncluding adds one more step in the line's direction, so from x 0
 * to 5 it also paints pixel 5.
 */
#include "ctlpaint/gdi_scope_win.h"

namespace tessaroxa::ctlpaint {

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  const OwnedGdi<HBRUSH> brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, brush.get());
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF colour) {
  const OwnedGdi<HBRUSH> brush(CreateSolidBrush(colour));
  FrameRect(dc, &rect, brush.get());
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void LineIncluding(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  // LineTo leaves out its end point.
  LineTo(dc, x2 + (x2 > x1 ? 1 : x2 < x1 ? -1 : 0), y2 + (y2 > y1 ? 1 : y2 < y1 ? -1 : 0));
}

}  // namespace tessaroxa::ctlpaint

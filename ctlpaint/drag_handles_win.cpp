// Selection grips and the multi-selection frame, drawn in XOR so that drawing them
// again removes them.
#include "ctlpaint/drag_handles.h"
#include "ctlpaint/focus_win.h"
#include "ctlpaint/paintvane.h"

namespace {

namespace cp = tessaroxa::ctlpaint;

// (the inverse of the source) XOR the destination.
constexpr DWORD kInvertedSourceXor = 0x00990066;

constexpr COLORREF kMultiSelFrameColor = RGB(57, 44, 16);
constexpr COLORREF kMultiSelFillColor = RGB(16, 8, 2);

}  // namespace

extern "C" bool WINAPI DragHandleMoveDelta(RECT* new_rect, int l, int t, int r, int b,
                                           TDragHandleKind kind, int dx, int dy) {
  if (new_rect == nullptr) return false;
  bool flipped = false;
  const cp::Rect moved = cp::DragHandleMoved({l, t, r, b}, kind, dx, dy, flipped);
  *new_rect = RECT{moved.left, moved.top, moved.right, moved.bottom};
  return flipped;
}

extern "C" COLORREF WINAPI DragHandleGetColor(TDragHandleKind kind, BYTE scheme) {
  return cp::DragHandleColor(kind, scheme);
}

extern "C" TCursor WINAPI DragHandleGetCursor(TDragHandleKind kind) {
  return static_cast<TCursor>(cp::DragHandleCursor(kind));
}

extern "C" BOOL WINAPI MouseInDragHandle(int width, int height, int x, int y) {
  return cp::PointInGripEllipse(width, height, x, y) ? TRUE : FALSE;
}

extern "C" bool WINAPI DragHandlePaint(HDC dc, int width, int height, HBITMAP mask,
                                       COLORREF pen_color, COLORREF brush_color) {
  if (dc == nullptr || width <= 0 || height <= 0) return false;
  if (mask != nullptr) {
    const HDC mask_dc = CreateCompatibleDC(dc);
    if (mask_dc == nullptr) return false;
    const HGDIOBJ old = SelectObject(mask_dc, mask);
    const BOOL done = BitBlt(dc, 0, 0, width, height, mask_dc, 0, 0, kInvertedSourceXor);
    SelectObject(mask_dc, old);
    DeleteDC(mask_dc);
    return done != FALSE;
  }
  const HPEN pen = CreatePen(PS_SOLID, 1, pen_color);
  const HBRUSH brush = CreateSolidBrush(brush_color);
  const int old_rop = SetROP2(dc, R2_XORPEN);
  const HGDIOBJ old_pen = SelectObject(dc, pen);
  const HGDIOBJ old_brush = SelectObject(dc, brush);
  const BOOL done = Rectangle(dc, 0, 0, width, height);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  SetROP2(dc, old_rop);
  DeleteObject(pen);
  DeleteObject(brush);
  return done != FALSE;
}

extern "C" BOOL WINAPI DragMultiSelPaint(HDC dc, int width, int height) {
  if (dc == nullptr || width <= 0 || height <= 0) return FALSE;
  cp::XorFocusFrame(dc, RECT{0, 0, width, height}, kMultiSelFrameColor);
  const HBRUSH brush = CreateSolidBrush(kMultiSelFillColor);
  const int old_rop = SetROP2(dc, R2_XORPEN);
  const HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  const HGDIOBJ old_brush = SelectObject(dc, brush);
  Rectangle(dc, 1, 1, width - 1, height - 1);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  SetROP2(dc, old_rop);
  DeleteObject(brush);
  return TRUE;
}

extern "C" BOOL WINAPI DragMultiSelPaintParentDC(HWND parent, int l, int t, int r, int b) {
  if (parent == nullptr || r <= l || b <= t) return FALSE;
  const HDC dc = GetDC(parent);
  if (dc == nullptr) return FALSE;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, l, t, r, b);
  SetViewportOrgEx(dc, l, t, nullptr);
  const BOOL done = DragMultiSelPaint(dc, r - l, b - t);
  RestoreDC(dc, saved);
  ReleaseDC(parent, dc);
  return done;
}

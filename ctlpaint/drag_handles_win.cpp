// Selection grips and the multi-selection frame, drawn in XOR so that drawing them
// again removes them.
#include "ctlpaint/drag_handles.h"
#include "ctlpaint/focus_win.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paintvane.h"

namespace {

namespace cp = tessaroxa::ctlpaint;

// (the inverse of the source) XOR the destination.
constexpr DWORD kInvertedSourceXor = 0x00990066;

// These colours are XORed onto the DC, so what shows is the underlying pixels changed by them, not
// the colours themselves.
constexpr COLORREF kMultiSelFrameColor = RGB(57, 44, 16);
constexpr COLORREF kMultiSelFillColor = RGB(16, 8, 2);

}  // namespace

// Returns whether the sides had to be swapped to normalise the rectangle; with a null output it
// returns false and writes nothing.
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

// With a mask, the inverted mask is XORed over width by height from the mask's top-left. Without
// one, an XOR-pen rectangle in the given pen and brush is drawn. In both cases painting twice
// restores the pixels.
extern "C" bool WINAPI DragHandlePaint(HDC dc, int width, int height, HBITMAP mask,
                                       COLORREF pen_color, COLORREF brush_color) {
  if (dc == nullptr || width <= 0 || height <= 0) return false;
  if (mask != nullptr) {
    const tessaroxa::MemoryDC mask_dc(dc);
    if (!mask_dc) return false;
    // The mask stays selected only for the blit; the result is computed before the scoped objects
    // are released.
    const tessaroxa::DcSelection mask_in(mask_dc.get(), mask);
    return BitBlt(dc, 0, 0, width, height, mask_dc.get(), 0, 0, kInvertedSourceXor) != FALSE;
  }
  // The previous raster operation is put back, so later drawing on the DC is not XORed.
  const int old_rop = SetROP2(dc, R2_XORPEN);
  BOOL done = FALSE;
  {
    const cp::PenAndBrush ink(dc, 1, pen_color, brush_color);
    done = Rectangle(dc, 0, 0, width, height);
  }
  SetROP2(dc, old_rop);
  return done != FALSE;
}

// XORs a focus frame on the outer edge, then a fill with no outline starting one pixel in from
// each side.
extern "C" BOOL WINAPI DragMultiSelPaint(HDC dc, int width, int height) {
  if (dc == nullptr || width <= 0 || height <= 0) return FALSE;
  cp::XorFocusFrame(dc, RECT{0, 0, width, height}, kMultiSelFrameColor);
  const int old_rop = SetROP2(dc, R2_XORPEN);
  {
    const tessaroxa::DcSelection no_outline(dc, GetStockObject(NULL_PEN));
    const cp::ScopedBrush fill(dc, kMultiSelFillColor);
    Rectangle(dc, 1, 1, width - 1, height - 1);
  }
  SetROP2(dc, old_rop);
  return TRUE;
}

// Gets a DC for the parent and clips it to the rectangle. It then moves the viewport so (l, t)
// becomes (0, 0) and paints a frame r - l by b - t; for example, (10, 20, 110, 70) gives 100 by
// 50. SaveDC and RestoreDC undo the clip and the origin.
extern "C" BOOL WINAPI DragMultiSelPaintParentDC(HWND parent, int l, int t, int r, int b) {
  if (parent == nullptr || r <= l || b <= t) return FALSE;
  const tessaroxa::WindowDC dc(parent);
  if (!dc) return FALSE;
  const int saved = SaveDC(dc.get());
  IntersectClipRect(dc.get(), l, t, r, b);
  SetViewportOrgEx(dc.get(), l, t, nullptr);
  const BOOL done = DragMultiSelPaint(dc.get(), r - l, b - t);
  RestoreDC(dc.get(), saved);
  return done;
}

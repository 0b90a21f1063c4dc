// GDI objects of its own selected into a DC for a scope, and the rectangle conversions
// between the platform-free layouts and GDI. Private to the library.
#pragma once

#include <windows.h>

#include "common/gdi_holders_win.h"
#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

inline RECT ToRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline Rect FromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

using tessaroxa::PenAndBrush;
using tessaroxa::ScopedBrush;
using tessaroxa::ScopedPen;

// A memory DC compatible with `like` holding a bitmap of its own (width x height,
// compatible with `like` too) or a caller's bitmap (left alive).
class MemoryDc {
 public:
  MemoryDc(HDC like, int width, int height)
      : dc_(like),
        owned_(CreateCompatibleBitmap(like, width, height)),
        bitmap_(owned_.get()),
        selection_(dc_.get(), bitmap_) {}
  MemoryDc(HDC like, HBITMAP borrowed)
      : dc_(like), bitmap_(borrowed), selection_(dc_.get(), bitmap_) {}

  bool ok() const { return dc_ && bitmap_ != nullptr && selection_.ok(); }
  HDC dc() const { return dc_.get(); }

 private:
  MemoryDC dc_;
  OwnedGdi<HBITMAP> owned_;
  HBITMAP bitmap_;
  DcSelection selection_;
};

// Fills or frames `rect` with a solid colour.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
void FrameSolid(HDC dc, const RECT& rect, COLORREF colour);

// A one-pixel line from `from` up to and including `to` in the DC's pen.
void LineIncluding(HDC dc, int x1, int y1, int x2, int y2);
// A line from (x1, y1) up to but not including (x2, y2) in the DC's pen, as LineTo draws.
void Line(HDC dc, int x1, int y1, int x2, int y2);

// The face of a hot (hovered) page button or scroll band part.
inline constexpr COLORREF kHotFace = RGB(182, 195, 223);

}  // namespace tessaroxa::ctlpaint

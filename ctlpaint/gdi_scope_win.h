// GDI objects selected into a DC for a scope, and the rectangle conversions
// between the platform-free layouts and GDI. Private to the library.
#pragma once

#include <windows.h>

#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

inline RECT ToRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline Rect FromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A pen of its own, selected for the scope.
class ScopedPen {
 public:
  ScopedPen(HDC dc, int style, int width, COLORREF colour)
      : dc_(dc), pen_(CreatePen(style, width, colour)), old_(SelectObject(dc, pen_)) {}
  ~ScopedPen() {
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }
  ScopedPen(const ScopedPen&) = delete;
  ScopedPen& operator=(const ScopedPen&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};

// A solid brush of its own, or a caller's brush (left alive), selected for the scope.
class ScopedBrush {
 public:
  ScopedBrush(HDC dc, COLORREF colour) : ScopedBrush(dc, CreateSolidBrush(colour), true) {}
  ScopedBrush(HDC dc, HBRUSH borrowed) : ScopedBrush(dc, borrowed, false) {}
  ~ScopedBrush() {
    SelectObject(dc_, old_);
    if (owned_) DeleteObject(brush_);
  }
  ScopedBrush(const ScopedBrush&) = delete;
  ScopedBrush& operator=(const ScopedBrush&) = delete;

 private:
  ScopedBrush(HDC dc, HBRUSH brush, bool owned)
      : dc_(dc), brush_(brush), owned_(owned), old_(SelectObject(dc, brush)) {}
  HDC dc_;
  HBRUSH brush_;
  bool owned_;
  HGDIOBJ old_;
};

// A solid pen and brush selected for the scope.
class PenAndBrush {
 public:
  PenAndBrush(HDC dc, int pen_width, COLORREF pen, COLORREF brush)
      : pen_(dc, PS_SOLID, pen_width, pen), brush_(dc, brush) {}

 private:
  ScopedPen pen_;
  ScopedBrush brush_;
};

// `font` selected into `dc` for the scope; a zero font leaves the DC's own.
class FontSelected {
 public:
  FontSelected(HDC dc, HFONT font)
      : dc_(dc), old_(font != nullptr ? SelectObject(dc, font) : nullptr) {}
  ~FontSelected() {
    if (old_ != nullptr) SelectObject(dc_, old_);
  }
  FontSelected(const FontSelected&) = delete;
  FontSelected& operator=(const FontSelected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A memory DC compatible with `like` holding a bitmap of its own (width x height,
// compatible with `like` too) or a caller's bitmap (left alive).
class MemoryDc {
 public:
  MemoryDc(HDC like, int width, int height)
      : MemoryDc(like, CreateCompatibleBitmap(like, width, height), true) {}
  MemoryDc(HDC like, HBITMAP borrowed) : MemoryDc(like, borrowed, false) {}
  ~MemoryDc() {
    if (dc_ != nullptr) {
      SelectObject(dc_, old_);
      DeleteDC(dc_);
    }
    if (owned_ && bitmap_ != nullptr) DeleteObject(bitmap_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  bool ok() const { return dc_ != nullptr && bitmap_ != nullptr && old_ != nullptr; }
  HDC dc() const { return dc_; }

 private:
  MemoryDc(HDC like, HBITMAP bitmap, bool owned)
      : dc_(CreateCompatibleDC(like)), bitmap_(bitmap), owned_(owned) {
    if (dc_ != nullptr && bitmap_ != nullptr) old_ = SelectObject(dc_, bitmap_);
  }
  HDC dc_;
  HBITMAP bitmap_;
  bool owned_;
  HGDIOBJ old_ = nullptr;
};

// Fills or frames `rect` with a solid colour.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
void FrameSolid(HDC dc, const RECT& rect, COLORREF colour);

// A one-pixel line from `from` up to and including `to` in the DC's pen.
void LineIncluding(HDC dc, int x1, int y1, int x2, int y2);

}  // namespace tessaroxa::ctlpaint

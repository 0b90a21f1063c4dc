// A 24-bit DIB section selected into a memory DC, for pixel tests of the painters.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "imaging/pixvane.h"

namespace tessaroxa::ctlpaint::test_support {

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

class DibSurface {
 public:
  // The fields are initialised in declaration order, so width_ and height_ are set before bitmap_
  // and dc_. The selected-out object is kept so the destructor can put it back.
  DibSurface(int width, int height, COLORREF fill)
      : width_(width),
        height_(height),
        bitmap_(Create24BitDIBitmap(width, height)),
        dc_(CreateCompatibleDC(nullptr)) {
    old_ = SelectObject(dc_, bitmap_);
    Fill(RECT{0, 0, width, height}, fill);
  }
  // The original object goes back first, because a bitmap still selected into a DC cannot be
  // deleted.
  ~DibSurface() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  // A copy would free the same DC and bitmap a second time.
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void Fill(const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &rect, brush);
    DeleteObject(brush);
  }
  // Stripes of three colours, so that XOR damage shows wherever it falls.
  void Stripe() {
    const COLORREF colours[] = {RGB(12, 200, 90), RGB(250, 250, 250), RGB(70, 30, 160)};
    // Column x gets colour x % 3, so any three adjacent columns hold all three colours.
    for (int x = 0; x < width_; ++x) Fill(RECT{x, 0, x + 1, height_}, colours[x % 3]);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  int Count(COLORREF colour) const { return CountIn(RECT{0, 0, width_, height_}, colour); }
  // Only exact COLORREF matches count. Right and bottom edges are excluded. A point outside the
  // bitmap reads as CLR_INVALID and matches no RGB colour.
  int CountIn(const RECT& rect, COLORREF colour) const {
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) n += At(x, y) == colour ? 1 : 0;
    }
    return n;
  }
  std::vector<COLORREF> Pixels() const {
    // Batched GDI drawing is flushed first so the reads see every earlier call. The result is
    // row-major from the top row, so index y * width_ + x holds pixel (x, y).
    GdiFlush();
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) pixels.push_back(At(x, y));
    }
    return pixels;
  }

 private:
  int width_;
  int height_;
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

}  // namespace tessaroxa::ctlpaint::test_support

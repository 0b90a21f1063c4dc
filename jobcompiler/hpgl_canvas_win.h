// Private to the plotter-file renderers: a white 1-bit DIB section to draw into, and
// the drawing of a plotter drawing's polylines with its pens or thin.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "jobcompiler/hpgl_graphic.h"
#include "jobcompiler/hpgl_render_win.h"
#include "jobcompiler/job_picture.h"

namespace tessaroxa::jobcompiler {

// A white 1-bit DIB section selected into a memory device context.
class MonoCanvas {
 public:
  MonoCanvas(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
    if (width < 1 || height < 1) return;
    if (static_cast<std::int64_t>(RowStride(width)) * height > kMaxRenderBytes) return;
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;  // bottom row first
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    info.colours[1] = {255, 255, 255, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                               nullptr, 0);
    if (bitmap_ == nullptr) return;
    bits_ = static_cast<std::uint8_t*>(bits);
    std::fill_n(bits_, RowStride(width) * static_cast<std::size_t>(height), std::uint8_t{0xFF});
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_ != nullptr) old_bitmap_ = SelectObject(dc_, bitmap_);
  }
  ~MonoCanvas() {
    if (dc_ != nullptr) {
      SelectObject(dc_, old_bitmap_);
      DeleteDC(dc_);
    }
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
  }
  MonoCanvas(const MonoCanvas&) = delete;
  MonoCanvas& operator=(const MonoCanvas&) = delete;

  bool Valid() const { return dc_ != nullptr; }
  HDC Dc() const { return dc_; }
  // The bitmap, handed over to the caller.
  HBITMAP Take() {
    GdiFlush();
    SelectObject(dc_, old_bitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
    return std::exchange(bitmap_, nullptr);
  }
  // The bits of row y from the top; bit value 0 black.
  const std::uint8_t* Row(std::int32_t y) const {
    return bits_ + static_cast<std::size_t>(height_ - 1 - y) * RowStride(width_);
  }
  // Whether row y (from the top) or column x holds a black pixel.
  bool RowInked(std::int32_t y) const {
    for (std::int32_t x = 0; x < width_; ++x) {
      if (Black(x, y)) return true;
    }
    return false;
  }
  bool ColumnInked(std::int32_t x) const {
    for (std::int32_t y = 0; y < height_; ++y) {
      if (Black(x, y)) return true;
    }
    return false;
  }

 private:
  bool Black(std::int32_t x, std::int32_t y) const {
    return (Row(y)[x / 8] & (0x80u >> (x % 8))) == 0;
  }

  std::int32_t width_, height_;
  HBITMAP bitmap_ = nullptr;
  std::uint8_t* bits_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
};

// Draws every polyline moved by (dx, dy), with the drawing's pens or thin; no further
// than the watch, if any, lets it. `dc` holds a MonoCanvas's bitmap, unscaled: the
// one-pixel pen's probe (one_pixel_pen_win.h) answers for that kind of drawing.
void DrawPolylines(HDC dc, const THPGLGraphic& graphic, bool with_pens, std::int32_t dx,
                   std::int32_t dy, DrawingWatch* watch = nullptr);

}  // namespace tessaroxa::jobcompiler

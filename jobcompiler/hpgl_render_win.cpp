#include "jobcompiler/hpgl_render_win.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "jobcompiler/hpgl_parser.h"
#include "jobcompiler/job_picture.h"

namespace tessaroxa::jobcompiler {
namespace {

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
    const std::uint8_t* row = bits_ + static_cast<std::size_t>(height_ - 1 - y) * RowStride(width_);
    return (row[x / 8] & (0x80u >> (x % 8))) == 0;
  }

  std::int32_t width_, height_;
  HBITMAP bitmap_ = nullptr;
  std::uint8_t* bits_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
};

HPEN PenFor(HpglPen pen) {
  const LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
  return ExtCreatePen(static_cast<DWORD>(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER) |
                          static_cast<DWORD>(pen.LineType),
                      static_cast<DWORD>(std::max(1, pen.Width)), &brush, 0, nullptr);
}

// Draws every polyline moved by (dx, dy), with the drawing's pens or thin.
void DrawPolylines(HDC dc, const THPGLGraphic& graphic, bool with_pens, std::int32_t dx,
                   std::int32_t dy) {
  SetMiterLimit(dc, 3.75f, nullptr);
  HPEN pen = with_pens ? PenFor({1, kSolid}) : CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  std::vector<POINT> points;
  for (const TPoints& polyline : graphic.Polylines()) {
    if (IsPenAttribute(polyline)) {
      if (!with_pens) continue;
      HPEN next = PenFor(PenOf(polyline));
      if (next == nullptr) continue;
      SelectObject(dc, next);
      DeleteObject(pen);
      pen = next;
      continue;
    }
    if (polyline.size() < 2) continue;
    points.clear();
    for (const TPoint p : polyline) points.push_back({p.X + dx, p.Y + dy});
    Polyline(dc, points.data(), static_cast<int>(points.size()));
  }
  SelectObject(dc, old_pen);
  DeleteObject(pen);
}

// Empty rows (or columns) at the start of a strip drawn with the drawing moved by shift.
template <class Inked>
std::int32_t EmptyLeading(std::int32_t count, Inked inked) {
  std::int32_t empty = 0;
  while (empty < count && !inked(empty)) ++empty;
  return empty;
}

}  // namespace

void TrimToInk(THPGLGraphic& graphic) {
  if (graphic.Empty()) return;
  const std::int32_t width = graphic.Width(), height = graphic.Height();
  const std::int32_t rows = std::min(height, 2 * graphic.WidestPen());
  const std::int32_t columns = std::min(width, 2 * graphic.WidestPen());
  const std::int32_t left0 = graphic.InkLeft(), top0 = graphic.InkTop();
  const auto strip = [&](std::int32_t w, std::int32_t h, std::int32_t dx, std::int32_t dy,
                         auto count) -> std::int32_t {
    MonoCanvas canvas(w, h);
    if (!canvas.Valid()) return 0;
    DrawPolylines(canvas.Dc(), graphic, true, dx - left0, dy - top0);
    GdiFlush();
    return count(canvas);
  };
  const std::int32_t top = strip(width, rows, 0, 0, [&](const MonoCanvas& c) {
    return EmptyLeading(rows, [&](std::int32_t y) { return c.RowInked(y); });
  });
  const std::int32_t bottom = strip(width, rows, 0, rows - height, [&](const MonoCanvas& c) {
    return EmptyLeading(rows, [&](std::int32_t y) { return c.RowInked(rows - 1 - y); });
  });
  const std::int32_t left = strip(columns, height, 0, 0, [&](const MonoCanvas& c) {
    return EmptyLeading(columns, [&](std::int32_t x) { return c.ColumnInked(x); });
  });
  const std::int32_t right = strip(columns, height, columns - width, 0, [&](const MonoCanvas& c) {
    return EmptyLeading(columns, [&](std::int32_t x) { return c.ColumnInked(columns - 1 - x); });
  });
  graphic.SetInkExtent(left0 + left, top0 + top, std::max(1, width - left - right),
                       std::max(1, height - top - bottom));
}

HBITMAP RenderWithPens(THPGLGraphic& graphic) {
  TrimToInk(graphic);
  MonoCanvas canvas(graphic.Width(), graphic.Height());
  if (!canvas.Valid()) return nullptr;
  DrawPolylines(canvas.Dc(), graphic, true, -graphic.InkLeft(), -graphic.InkTop());
  return canvas.Take();
}

HBITMAP RenderThin(const THPGLGraphic& graphic) {
  if (graphic.Empty()) return nullptr;
  MonoCanvas canvas(graphic.Width() + 1, graphic.Height() + 1);
  if (!canvas.Valid()) return nullptr;
  DrawPolylines(canvas.Dc(), graphic, false, 0, 0);
  return canvas.Take();
}

HBITMAP Render(THPGLGraphic& graphic) {
  return graphic.Style() == kStyleRaster ? RenderWithPens(graphic) : RenderThin(graphic);
}

}  // namespace tessaroxa::jobcompiler

#include "jobcompiler/hpgl_render_win.h"

#include <algorithm>

#include "jobcompiler/hpgl_canvas_win.h"

namespace tessaroxa::jobcompiler {
namespace {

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

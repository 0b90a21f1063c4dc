#include "jobcompiler/hpgl_render_win.h"

#include <algorithm>

#include "jobcompiler/hpgl_canvas_win.h"
#include "jobcompiler/hpgl_parser.h"

namespace tessaroxa::jobcompiler {
namespace {

// Empty rows (or columns) at the start of a strip drawn with the drawing moved by shift.
template <class Inked>
std::int32_t EmptyLeading(std::int32_t count, Inked inked) {
  std::int32_t empty = 0;
  while (empty < count && !inked(empty)) ++empty;
  return empty;
}

// The points of the drawing's lines, pen changes left out: what one drawing of it draws.
std::int64_t PointsToDraw(const THPGLGraphic& graphic) {
  std::int64_t points = 0;
  for (const TPoints& polyline : graphic.Polylines()) {
    if (!IsPenAttribute(polyline)) points += static_cast<std::int64_t>(polyline.size());
  }
  return points;
}

// The trim draws the drawing into four strips, then it is drawn whole. Which of the two
// costs more depends on the drawing (strips skip what lies outside them, short steps lie
// along every edge, long strokes seldom), so progress counts them as halves.
constexpr std::int64_t kTrimStrips = 4;

}  // namespace

bool DrawingWatch::Advance(std::int64_t points) {
  if (stopped_) return false;
  done_ += points * units_per_point_;
  unreported_ += points;
  if (unreported_ < kPointsBetweenReports) return true;
  unreported_ = 0;
  stopped_ = !report_(std::min(done_, total_), total_);
  return !stopped_;
}

void TrimToInk(THPGLGraphic& graphic, DrawingWatch* watch) {
  if (graphic.Empty()) return;
  const std::int32_t width = graphic.Width(), height = graphic.Height();
  const std::int32_t rows = std::min(height, 2 * graphic.WidestPen());
  const std::int32_t columns = std::min(width, 2 * graphic.WidestPen());
  const std::int32_t left0 = graphic.InkLeft(), top0 = graphic.InkTop();
  const auto strip = [&](std::int32_t w, std::int32_t h, std::int32_t dx, std::int32_t dy,
                         auto count) -> std::int32_t {
    MonoCanvas canvas(w, h);
    if (!canvas.Valid() || StoppedBy(watch)) return 0;
    DrawPolylines(canvas.Dc(), graphic, true, dx - left0, dy - top0, watch);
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

HBITMAP RenderWithPens(THPGLGraphic& graphic, DrawingWatch* watch) {
  if (watch != nullptr) watch->SetUnitsPerPoint(1);
  TrimToInk(graphic, watch);
  MonoCanvas canvas(graphic.Width(), graphic.Height());
  if (!canvas.Valid() || StoppedBy(watch)) return nullptr;
  if (watch != nullptr) watch->SetUnitsPerPoint(kTrimStrips);
  DrawPolylines(canvas.Dc(), graphic, true, -graphic.InkLeft(), -graphic.InkTop(), watch);
  return StoppedBy(watch) ? nullptr : canvas.Take();
}

HBITMAP RenderThin(const THPGLGraphic& graphic, DrawingWatch* watch) {
  if (graphic.Empty()) return nullptr;
  MonoCanvas canvas(graphic.Width() + 1, graphic.Height() + 1);
  if (!canvas.Valid()) return nullptr;
  DrawPolylines(canvas.Dc(), graphic, false, 0, 0, watch);
  return StoppedBy(watch) ? nullptr : canvas.Take();
}

HBITMAP Render(THPGLGraphic& graphic, DrawingWatch* watch) {
  const bool with_pens = graphic.Style() == kStyleRaster;
  if (watch != nullptr) watch->Expect((with_pens ? 2 * kTrimStrips : 1) * PointsToDraw(graphic));
  return with_pens ? RenderWithPens(graphic, watch) : RenderThin(graphic, watch);
}

}  // namespace tessaroxa::jobcompiler

/*
 * Holds a parsed plotter drawing as pixel polylines and reshapes it for a job. LoadFromText moves
 * the parser's points into picture space, adding a margin and turning y downward. Rescale,
 * ApplyJobScale and Turn then change the size and the points together. Pen-attribute polylines are
 * passed over, except that Rescale scales their widths. SetInkExtent records the trimmed extent
 * found while rendering, and ToPaths hands the polylines to the cutting compiler.
 */
#include "jobcompiler/hpgl_graphic.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "common/numeric.h"
#include "jobcompiler/hpgl_parser.h"

namespace tessaroxa::jobcompiler {

THPGLGraphic::THPGLGraphic(std::int32_t style, double scale, std::int32_t dpi)
    : scale_(scale), style_(style), dpi_(dpi) {}

void THPGLGraphic::Clear() {
  width_ = height_ = 0;
  ink_left_ = ink_top_ = 0;
  polylines_.clear();
  widest_pen_ = 1;
}

bool THPGLGraphic::LoadFromText(std::string_view text) {
  Clear();
  std::optional<HpglDrawing> drawing = ParseHpgl(text, scale_, dpi_);
  if (!drawing || !drawing->HasBounds) return false;
  // Cutting needs a margin for the thin line, raster jobs one for the widest pen.
  const std::int64_t margin = style_ == kStyleRaster ? 2 * std::int64_t{drawing->WidestPen} : 2;
  const std::int64_t width = std::int64_t{drawing->Right} + 2 * margin - drawing->Left + 1;
  const std::int64_t height = std::int64_t{drawing->Bottom} + 2 * margin - drawing->Top + 1;
  // Sizes are worked out in 64 bits, so this test comes before any narrowing to 32 bits.
  if (width > kMaxSide || height > kMaxSide) return false;
  // Plotter y runs upward, picture y downward.
  for (TPoints& polyline : drawing->Polylines) {
    if (IsPenAttribute(polyline)) continue;
    for (TPoint& p : polyline) {
      p.X = static_cast<std::int32_t>(p.X + margin - drawing->Left);
      // Example: with Top 0, margin 2 and height 50, a plotter y of 0 lands at 48 and a y of 46 at
      // 2.
      p.Y = static_cast<std::int32_t>(height - (p.Y + margin - drawing->Top));
    }
  }
  width_ = static_cast<std::int32_t>(width);
  height_ = static_cast<std::int32_t>(height);
  widest_pen_ = drawing->WidestPen;
  polylines_ = std::move(drawing->Polylines);
  return true;
}

void THPGLGraphic::Rescale(double s) {
  // Rescale compares against the scale the drawing now has, so asking for that same scale changes
  // nothing.
  if (s == scale_ || !(s > 0.001) || !std::isfinite(s)) return;
  const double limit = kMaxSide;
  if ((width_ - 2) * s > limit || (height_ - 2) * s > limit || widest_pen_ * s > kMaxPenWidth) {
    // The drawing is emptied rather than left at its old scale, so callers see Empty().
    return Clear();
  }
  // However small s is, the widest pen stays at least one pixel.
  widest_pen_ = std::max<std::int32_t>(1, static_cast<std::int32_t>(Round(s * widest_pen_)));
  width_ = static_cast<std::int32_t>(Round((width_ - 2) * s)) + 2;
  height_ = static_cast<std::int32_t>(Round((height_ - 2) * s)) + 2;
  for (TPoints& polyline : polylines_) {
    if (IsPenAttribute(polyline)) {
      HpglPen pen = PenOf(polyline);
      // Pen widths are truncated, not rounded, so they can drop to zero.
      pen.Width = static_cast<std::int32_t>(Trunc(pen.Width * s));
      polyline = PenAttribute(pen);
      continue;
    }
    for (TPoint& p : polyline) {
      p.X = static_cast<std::int32_t>(Round((p.X - 2) * s)) + 1;
      p.Y = static_cast<std::int32_t>(Round((p.Y - 2) * s)) + 1;
    }
  }
  scale_ = s;
}

bool THPGLGraphic::ApplyJobScale(double sx, double sy) {
  if (sx == 1.0 && sy == 1.0) return true;
  if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy) ||
      sx * width_ > kMaxSide || sy * height_ > kMaxSide) {
    return false;
  }
  // A shrinking factor adds one pixel. Example: sx 0.5 on width 101 gives Trunc(50.5) + 1 = 51.
  width_ = static_cast<std::int32_t>(Trunc(sx * width_)) + (sx < 1 ? 1 : 0);
  height_ = static_cast<std::int32_t>(Trunc(sy * height_)) + (sy < 1 ? 1 : 0);
  for (TPoints& polyline : polylines_) {
    if (IsPenAttribute(polyline)) continue;
    for (TPoint& p : polyline) {
      p.X = static_cast<std::int32_t>(Trunc(sx * p.X));
      p.Y = static_cast<std::int32_t>(Trunc(sy * p.Y));
    }
  }
  return true;
}

void THPGLGraphic::Turn(bool mirror, std::int32_t quarter_turns) {
  const PointTransform transform{width_, height_, mirror, quarter_turns};
  for (TPoints& polyline : polylines_) {
    if (IsPenAttribute(polyline)) continue;
    for (TPoint& p : polyline) p = transform.Apply(p);
  }
  if (quarter_turns == 1 || quarter_turns == 2) std::swap(width_, height_);
}

void THPGLGraphic::SetInkExtent(std::int32_t left, std::int32_t top, std::int32_t width,
                                std::int32_t height) {
  ink_left_ = left;
  ink_top_ = top;
  width_ = width;
  height_ = height;
}

CuttingCompileResult THPGLGraphic::ToPaths(TJobSettings& job, const SpeedCodeDevice& device,
                                           CompileProgress& progress, StatusSink& sink,
                                           std::string& text) const {
  return CompileCuttingPolylines(polylines_, width_, height_, job, device, progress, sink, text);
}

}  // namespace tessaroxa::jobcompiler

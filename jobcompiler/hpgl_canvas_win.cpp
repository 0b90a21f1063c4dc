#include "jobcompiler/hpgl_canvas_win.h"

#include <vector>

#include "common/gdi_holders_win.h"
#include "jobcompiler/dashed_line_runs.h"
#include "jobcompiler/hpgl_parser.h"
#include "jobcompiler/one_pixel_pen_win.h"
#include "jobcompiler/wide_line_runs.h"

namespace tessaroxa::jobcompiler {
namespace {

constexpr DWORD kPenShape = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER;

HPEN PenFor(HpglPen pen) {
  const LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
  return ExtCreatePen(kPenShape | static_cast<DWORD>(pen.LineType),
                      static_cast<DWORD>(std::max(1, pen.Width)), &brush, 0, nullptr);
}

// A pen of the given width dashed with the given pattern (pixels, a dash first).
HPEN PatternPen(std::int32_t width, const std::vector<std::uint32_t>& pattern) {
  const LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
  std::vector<DWORD> style(pattern.begin(), pattern.end());
  return ExtCreatePen(kPenShape | PS_USERSTYLE, static_cast<DWORD>(width), &brush,
                      static_cast<DWORD>(style.size()), style.data());
}

// The polyline moved by (dx, dy), repeated points left out.
void MovedPoints(const TPoints& polyline, std::int32_t dx, std::int32_t dy,
                 std::vector<TPoint>& points) {
  points.clear();
  points.reserve(polyline.size());  // grown step by step, a long polyline costs page faults
  for (const TPoint p : polyline) {
    const TPoint moved{p.X + dx, p.Y + dy};
    if (points.empty() || points.back() != moved) points.push_back(moved);
  }
}

// The size of the bitmap selected into the device context.
SIZE TargetSize(HDC dc) {
  BITMAP info{};
  if (GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(info), &info) == 0) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

// The pen a solid line is drawn with, which decides where its runs may end.
enum class SolidPen {
  kGeometric,         // runs bounded by the pixels they span (see wide_line_runs.h)
  kThin,              // the thin pen's own pixels: runs bounded by their points alone
  kThinAsOnePixelPen  // the thin pen standing in for the one-pixel geometric pen
};

// A solid line in runs, repeated points left out: the pixels of one call, at a cost that
// grows with the points rather than with their square. The pen is the one selected.
// False once the watch stops it.
bool DrawSolidPolyline(HDC dc, const TPoints& polyline, std::int32_t pen_width, SolidPen pen,
                       std::int32_t dx, std::int32_t dy, std::vector<TPoint>& points,
                       std::vector<POINT>& run, DrawingWatch* watch) {
  MovedPoints(polyline, dx, dy, points);
  const SIZE target = TargetSize(dc);
  std::size_t counted = 0;  // points the watch was told of; runs may share their ends
  for (const PointRun r :
       WideLineRuns(points, pen_width, target.cx, target.cy, kWideLineRunPoints,
                    pen == SolidPen::kGeometric ? kWideLineRunSpan : kThinLineRunSpan)) {
    run.clear();
    for (std::size_t i = r.Begin; i < r.Begin + r.Count; ++i)
      run.push_back({points[i].X, points[i].Y});
    if (pen == SolidPen::kThinAsOnePixelPen && r.Begin + r.Count == points.size()) {
      FinishLikeOnePixelPen(run);
    }
    Polyline(dc, run.data(), static_cast<int>(run.size()));
    const std::size_t end = std::max(counted, r.Begin + r.Count);
    if (watch != nullptr && !watch->Advance(static_cast<std::int64_t>(end - counted))) return false;
    counted = end;
  }
  // Repeated points and runs left out (outside the target) count as drawn.
  return watch == nullptr || watch->Advance(static_cast<std::int64_t>(polyline.size() - counted));
}

// A wide dashed line in short runs, each ending where no dash passes and the next
// starting its pattern there: the same pixels, at a cost that follows the segments. The
// first run is drawn with the pen selected. False once the watch stops it.
bool DrawWideDashedPolyline(HDC dc, const TPoints& polyline, HpglPen pen, std::int32_t dx,
                            std::int32_t dy, std::vector<TPoint>& points, std::vector<POINT>& run,
                            DrawingWatch* watch) {
  MovedPoints(polyline, dx, dy, points);
  const std::vector<std::uint32_t> pattern = DashPattern(pen.LineType, pen.Width);
  std::size_t counted = 0;
  for (const DashedRun& r :
       DashedLineRuns(points, pattern, pen.Width, kWideLineRunPoints, kWideLineRunSpan)) {
    run.clear();
    for (std::size_t i = r.Begin; i < r.Begin + r.Count; ++i)
      run.push_back({points[i].X, points[i].Y});
    if (r.Begin == 0) {
      Polyline(dc, run.data(), static_cast<int>(run.size()));
    } else {
      OwnedGdi<HPEN> rotated(PatternPen(pen.Width, PatternFrom(pattern, r.Start)));
      const DcSelection in(dc, rotated.get());
      Polyline(dc, run.data(), static_cast<int>(run.size()));
    }
    const std::size_t end = std::max(counted, r.Begin + r.Count);
    if (watch != nullptr && !watch->Advance(static_cast<std::int64_t>(end - counted))) return false;
    counted = end;
  }
  return watch == nullptr || watch->Advance(static_cast<std::int64_t>(polyline.size() - counted));
}

}  // namespace

// Draws every polyline moved by (dx, dy), with the drawing's pens or thin.
void DrawPolylines(HDC dc, const THPGLGraphic& graphic, bool with_pens, std::int32_t dx,
                   std::int32_t dy, DrawingWatch* watch) {
  SetMiterLimit(dc, 3.75f, nullptr);
  OwnedGdi<HPEN> pen(with_pens ? PenFor({1, kSolid}) : CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  // Declared after the pen, so the DC's own pen is back before the last one is deleted.
  const DcSelection keep_pen(dc, pen.get());
  HpglPen current{1, kSolid};
  // Made when a one-pixel solid line first needs it; see one_pixel_pen_win.h.
  OwnedGdi<HPEN> thin_pen;
  std::vector<POINT> points;
  std::vector<TPoint> moved;
  for (const TPoints& polyline : graphic.Polylines()) {
    if (IsPenAttribute(polyline)) {
      if (!with_pens) continue;
      HPEN next = PenFor(PenOf(polyline));
      if (next == nullptr) continue;
      SelectObject(dc, next);
      pen.reset(next);
      current = PenOf(polyline);
      continue;
    }
    if (polyline.size() < 2) continue;
    if (!with_pens) {
      if (!DrawSolidPolyline(dc, polyline, 1, SolidPen::kThin, dx, dy, moved, points, watch)) {
        return;
      }
      continue;
    }
    if (!DashPattern(current.LineType, current.Width).empty() && current.Width > 1) {
      if (!DrawWideDashedPolyline(dc, polyline, current, dx, dy, moved, points, watch)) return;
      continue;
    }
    if (current.LineType == kSolid) {
      const std::int32_t width = std::max(1, current.Width);
      const bool thin = width == 1 && ThinPenDrawsOnePixelLines();
      if (thin && !thin_pen) thin_pen.reset(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
      // Without a thin pen (none asked for, or none made) the geometric pen draws.
      const DcSelection thin_selected(dc, thin ? thin_pen.get() : nullptr);
      const SolidPen solid =
          thin_selected.ok() ? SolidPen::kThinAsOnePixelPen : SolidPen::kGeometric;
      if (!DrawSolidPolyline(dc, polyline, width, solid, dx, dy, moved, points, watch)) {
        return;
      }
      continue;
    }
    // A dashed pen of one pixel is drawn pixel by pixel, its pattern counted in pixels
    // along the longer side: it is drawn in one piece.
    points.clear();
    for (const TPoint p : polyline) points.push_back({p.X + dx, p.Y + dy});
    Polyline(dc, points.data(), static_cast<int>(points.size()));
    if (watch != nullptr && !watch->Advance(static_cast<std::int64_t>(polyline.size()))) return;
  }
}

}  // namespace tessaroxa::jobcompiler

// The draw routines of shape kinds 0-11: checks, model and device points, the outline
// region, then the border, the scratches and the edge pattern.
#include "geometry/shape_routes_win.h"

#include <algorithm>
#include <array>

#include "geometry/draw_helpers_win.h"
#include "geometry/edge_patterns.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/point_span_win.h"
#include "geometry/rebuild.h"
#include "geometry/rule_figure_win.h"
#include "geometry/scratches.h"
#include "geometry/shape_border_win.h"
#include "geometry/shape_marks.h"
#include "geometry/shape_marks_win.h"
#include "geometry/shape_model.h"
#include "geometry/shape_outline_win.h"
#include "geometry/smooth_path_win.h"

namespace tessaroxa::geometry {

namespace {

constexpr double kMinResolution = 10;  // dots per inch
constexpr double kMinSize = 0.1;       // millimetres
constexpr int kSmoothPrecision = 16;

// Device indexes, counted back from n, of the centre line, outer and inner edge.
struct KindOutlines {
  // Offsets subtracted from the shape's point count n. The centre one feeds StrokedBorder, and
  // outer and inner feed FilledBorder.
  int centre, outer, inner;
};
constexpr std::array<KindOutlines, 10> kOutlines{{{6, 4, 2},
                                                  {6, 4, 2},
                                                  {11, 6, 3},
                                                  {20, 16, 8},
                                                  {9, 6, 3},
                                                  {12, 8, 4},
                                                  {18, 12, 6},
                                                  {15, 10, 5},
                                                  {10, 0, 0},
                                                  {12, 0, 0}}};

// Uses >= so that a NaN fails the check. The resolution test below is also written as !(x > min)
// for the same reason.
bool AtLeast(double v, double least) { return v >= least; }

bool ShapeChecksPass(const ElementGeometry& g, int kind) {
  if (!(g.Value(kGeoResolution) > kMinResolution)) return false;
  // For the pointed ellipse, param 12 is taken off the width first. A width of 5 with param 12 of
  // 4.95 leaves 0.05 and fails.
  const double width =
      kind == ekPointedEllipse ? g.Value(kGeoWidth) - g.Value(kGeoParam12) : g.Value(kGeoWidth);
  if (!AtLeast(g.Value(kGeoSealWidth), kMinSize) || !AtLeast(g.Value(kGeoSealHeight), kMinSize) ||
      !AtLeast(width, kMinSize) || !AtLeast(g.Value(kGeoHeight), kMinSize)) {
    return false;
  }
  // An arc whose params 12 and 13 are equal is rejected.
  return kind != ekArc || g.Value(kGeoParam12) != g.Value(kGeoParam13);
}

bool HoldsLayout(PointSpan buffer, ElementStyle style, int kind) {
  return ShapeDataSize(style, kind) <= static_cast<std::int64_t>(buffer.size());
}

// Model, device points and region of kinds 0-9 and 11.
void UpdateShape(HDC dc, const ElementGeometry& g, PointSpan buffer, ElementStyle& style, int kind,
                 HRGN* rgn) {
  // The model is rebuilt first. When BeginDeviceUpdate reports stale device points, the old region
  // is dropped before rescaling so no region outlives the points it came from.
  BuildShapeWithMarks(buffer, g, style, kind);
  if (BeginDeviceUpdate(style)) {
    DropRegion(rgn);
    ScaleShapeToDevice(buffer, style, kind, g.Value(kGeoResolution));
  }
  // A region is rebuilt whenever none is held, whether it was just dropped or arrived null.
  if (*rgn == nullptr) *rgn = BuildOutlineRegion(dc, g, buffer, style, kind);
}

POINT DeviceAt(ConstPointSpan buffer, std::int64_t i) {
  return AsWinPoints(buffer.data())[static_cast<std::size_t>(i)];
}

bool FilledForm(ElementStyle style) {
  // True when the low four bits are exactly sfFilled, or when sfFilled is set without sfHollow.
  return (style & 0xF) == sfFilled || (style & (sfHollow | sfFilled)) == sfFilled;
}

// Stars and arcs have no edge form, so their border is all they show: an edge pattern
// left in their style word must not hide it.
bool DrawsBorder(ElementStyle style, int kind) {
  return kind == ekStar || kind == ekArc || EdgePattern(style) == 0 ||
         ScratchCount(style) < kEdgeMinimumSegments || (style & (sfHollow | sfFilled)) != 0;
}

bool DrawShape(HDC dc, const ElementGeometry& g, PointSpan buffer, ElementColors colors,
               HBITMAP pattern, HRGN* rgn, ElementStyle& style, int kind) {
  // The data size is checked before UpdateShape computes any index.
  if (!ShapeChecksPass(g, kind) || !HoldsLayout(buffer, style, kind)) return false;
  UpdateShape(dc, g, buffer, style, kind, rgn);
  // With no DC the model and region are still brought up to date, but nothing is drawn and the
  // call returns false.
  if (dc == nullptr) return false;
  const std::int64_t n = ShapePointCount(style, kind);
  // DataSize gives the buffer 2n+2 points, so index 2n lies inside it. The pattern brush is
  // anchored there.
  SetBrushOriginAt(dc, DeviceAt(buffer, 2 * n));
  const ShapeInk ink{dc, g, buffer, colors, pattern, style, kind, n};
  const KindOutlines& at = kOutlines[static_cast<std::size_t>(kind)];
  if (DrawsBorder(style, kind)) {
    // Filled forms of kinds up to the pointed ellipse fill the band between the outer and inner
    // outlines. Everything else strokes the centre outline.
    if (kind <= ekPointedEllipse && FilledForm(style)) {
      FilledBorder(ink, n - at.outer, n - at.inner);
    } else {
      StrokedBorder(ink, n - at.centre);
    }
  }
  const double scale = g.Value(kGeoResolution) / kTwipsPerInch;
  const double sw = g.Value(kGeoScratchWidth);
  // Only the band kinds take band scratches and the edge pattern.
  if (kind <= ekPointedEllipse) {
    DrawScratches(dc, BandScratchesFit(g, style, kind), buffer, nullptr, ink.Color(kColorFill),
                  style, 0, scale, sw);
    if (InEdgeMode(style, kind)) DrawEdge(ink);
  } else if (kind == ekStar) {
    // A star's scratches are clipped to its region and drawn only for a positive scratch width.
    DrawScratches(dc, sw > 0, buffer, *rgn, ink.Color(kColorFill), style, 0, scale, sw);
  }
  return true;
}

// The path of an ekPath element from its K device points.
void PathProcedure(HDC dc, PointSpan device, int k, ElementStyle style) {
  const bool closed = (style & sfClosedPath) != 0, bezier = (style & sfBezierPath) != 0;
  PrepareOutlineDC(dc);
  BeginPath(dc);
  POINT* p = reinterpret_cast<POINT*>(device.data());
  if ((style & sfSmoothPath) != 0) {
    DrawSmoothPath(dc, device, k, closed, kSmoothPrecision);
  } else {
    if (closed) {
      if (bezier) {
        // A closed Bézier is closed by writing the first point into the last slot of the caller's
        // buffer.
        p[k - 1] = p[0];
      } else {
        MoveToEx(dc, p[k - 1].x, p[k - 1].y, nullptr);
        LineTo(dc, p[0].x, p[0].y);
      }
    }
    if (bezier) {
      // PolyBezier needs 3m+1 points, so the count is the largest such value up to k. k=7 gives 7,
      // k=8 gives 7, and k=6 gives 3·(2-1)+1 = 4.
      PolyBezier(dc, p, static_cast<DWORD>(3 * (k / 3 - (k % 3 == 0 ? 1 : 0)) + 1));
    } else {
      Polyline(dc, p, k);
    }
  }
  if (closed) CloseFigure(dc);
  EndPath(dc);
}

HRGN PathElementRegion(HDC target, PointSpan device, int k, ElementStyle style, DWORD width) {
  MemoryDC mem(target);
  if (!mem) return nullptr;
  OwnedGdi<HPEN> pen(CreateElementPen(PS_SOLID, std::max(width, kMinRegionWidth), kPenFlatMiter, 0,
                                      nullptr, nullptr, 0));
  // The pen is not selected here. PathToAlignedRegion selects it only to widen the path.
  PathProcedure(mem.get(), device, k, style);
  return PathToElementRegion(mem.get(), pen.get());
}

void PaintPathPattern(HDC dc, PointSpan device, int k, ElementStyle style, DWORD width,
                      DWORD end_join, HBITMAP pattern) {
  MemoryDC mem(dc);
  if (!mem || width == 0) return;
  OwnedGdi<HPEN> pen(CreateElementPen(PS_SOLID, width, end_join, 0, nullptr, nullptr, 0));
  PathProcedure(mem.get(), device, k, style);
  // Passing dc as the target aligns the region to dc's origin, so FillRgn puts it under the
  // stroke.
  OwnedGdi<HRGN> rgn(PathToAlignedRegion(mem.get(), dc, pen.get()));
  OwnedGdi<HBRUSH> brush(CreatePatternBrush(pattern));
  if (rgn && brush) FillRgn(dc, rgn.get(), brush.get());
}

bool DrawPath(HDC dc, const ElementGeometry& g, PointSpan buffer, ElementColors colors,
              HBITMAP pattern, HRGN* rgn, ElementStyle& style) {
  const int k = ScratchCount(style);
  // A path needs at least 2 points and a resolution above the minimum.
  if (k < 2 || !(g.Value(kGeoResolution) > kMinResolution)) return false;
  if (!HoldsLayout(buffer, style, ekPath)) return false;
  // When device points are recomputed, the region is dropped so that it is rebuilt from them.
  if (UpdatePathDevicePoints(buffer, g, style)) DropRegion(rgn);
  const ShapeInk ink{dc, g, buffer, colors, pattern, style, ekPath, ShapePointCount(style, ekPath)};
  const DWORD width = ink.Width(g.Value(kGeoLineWidth));
  if (*rgn == nullptr) *rgn = PathElementRegion(dc, buffer, k, style, width);
  if (dc == nullptr) return false;
  const bool closed_fill = (style & (sfClosedPath | sfFilled)) == (sfClosedPath | sfFilled);
  // With no line width and no filled closed shape there is nothing to draw, and this still counts
  // as success.
  if (!(g.Value(kGeoLineWidth) > 0) && !closed_fill) return true;
  SetBrushOriginAt(dc, DeviceAt(buffer, 2 * ink.n));
  const DWORD end_join = (style & sfSmoothPath) != 0 ? kPenRoundEnds : kPenFlatMiter;
  // The pattern goes into the pen only when neither vector output nor hollow is set.
  const bool textured = (style & (sfVectorOutput | sfHollow)) == 0;
  OwnedGdi<HPEN> pen(CreateElementPen(ink.PenStyle(), width, end_join, ink.Ink(),
                                      textured ? pattern : nullptr, nullptr, 0));
  OwnedGdi<HBRUSH> brush(ink.Filled() ? CreateSolidBrush(ink.Ink())
                                      : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  {
    DcSelection use_pen(dc, pen.get());
    DcSelection use_brush(dc, brush.get());
    PathProcedure(dc, buffer, k, style);
    if (ink.Filled()) {
      StrokeAndFillPath(dc);
    } else {
      StrokePath(dc);
    }
  }
  // In vector output the pen carries no texture, so the pattern is painted afterwards as a
  // separate region over the stroke.
  if ((style & (sfVectorOutput | sfHollow)) == sfVectorOutput && pattern != nullptr) {
    PaintPathPattern(dc, buffer, k, style, width, end_join, pattern);
  }
  return true;
}

void PaintRulePattern(const ShapeInk& ink, int layout, RulePart part, DWORD width) {
  MemoryDC mem(ink.dc);
  // A zero width would give an empty widened region, so it returns early.
  if (!mem || width == 0) return;
  OwnedGdi<HPEN> pen(CreateElementPen(PS_SOLID, width, kPenFlatMiter, 0, nullptr, nullptr, 0));
  BeginPath(mem.get());
  DrawRuleFigure(mem.get(), ink.device, layout, part);
  OwnedGdi<HRGN> rgn(PathToAlignedRegion(mem.get(), ink.dc, pen.get()));
  OwnedGdi<HBRUSH> brush(CreatePatternBrush(ink.pattern));
  if (rgn && brush) FillRgn(ink.dc, rgn.get(), brush.get());
}

bool DrawRuleLines(HDC dc, const ElementGeometry& g, PointSpan buffer, ElementColors colors,
                   HBITMAP pattern, HRGN* rgn, ElementStyle& style) {
  // Unlike the other shapes, rule lines need a DC before anything is updated.
  if (dc == nullptr || !(g.Value(kGeoResolution) > kMinResolution)) return false;
  if (!AtLeast(g.Value(kGeoSealWidth), kMinSize) || !AtLeast(g.Value(kGeoSealHeight), kMinSize)) {
    return false;
  }
  if (!HoldsLayout(buffer, style, ekRuleLines)) return false;
  UpdateShape(dc, g, buffer, style, ekRuleLines, rgn);
  const std::int64_t n = ShapePointCount(style, ekRuleLines);
  SetBrushOriginAt(dc, DeviceAt(buffer, 2 * n));
  const ShapeInk ink{dc, g, buffer, colors, pattern, style, ekRuleLines, n};
  const int layout = GetStyleWordField(kFieldShapeOption, style);
  const DWORD lines = ink.Width(g.Value(kGeoLineWidth));
  const DWORD uprights = ink.Width(g.Value(kGeoScratchWidth));
  // With vector output and a pattern, only the two pattern regions are painted, with no pen
  // stroke.
  if (ink.VectorOutput() && pattern != nullptr) {
    PaintRulePattern(ink, layout, RulePart::kLines, lines);
    PaintRulePattern(ink, layout, RulePart::kUprights, uprights);
    return true;
  }
  const HBITMAP texture = ink.VectorOutput() ? nullptr : pattern;
  // A null brush keeps the closed parts of the rule figure unfilled.
  DcSelection no_fill(dc, GetStockObject(NULL_BRUSH));
  for (const auto& [part, width] :
       {std::pair{RulePart::kLines, lines}, std::pair{RulePart::kUprights, uprights}}) {
    OwnedGdi<HPEN> pen(
        CreateElementPen(ink.PenStyle(), width, kPenFlatMiter, ink.Ink(), texture, nullptr, 0));
    DcSelection use_pen(dc, pen.get());
    DrawRuleFigure(dc, buffer, layout, part);
  }
  return true;
}

}  // namespace

// Turns each raw array into a span whose length is its highest index plus one; a null pointer or a
// negative index gives an empty span. The routine works on a copy of the style word, and the copy
// is written back once any routine has run.
bool DrawShapeOfKind(HDC dc, double* geometry, int geometry_high, POINT* points, int points_high,
                     const COLORREF* colors, int colors_high, HBITMAP pattern, HRGN* rgn,
                     DWORD* style, int kind) {
  if (style == nullptr || rgn == nullptr) return false;
  const ElementGeometry g =
      geometry == nullptr || geometry_high < 0
          ? ElementGeometry{}
          : ElementGeometry({geometry, static_cast<std::size_t>(geometry_high) + 1});
  const ElementColors color_words =
      colors == nullptr || colors_high < 0
          ? ElementColors{}
          : ElementColors{reinterpret_cast<const std::uint32_t*>(colors),
                          static_cast<std::size_t>(colors_high) + 1};
  const PointSpan buffer = PointsOf(points, points_high);
  ElementStyle word = *style;
  bool result = false;
  switch (kind) {
    case ekPath:
      result = DrawPath(dc, g, buffer, color_words, pattern, rgn, word);
      break;
    case ekRuleLines:
      result = DrawRuleLines(dc, g, buffer, color_words, pattern, rgn, word);
      break;
    default:
      // Any kind outside ekEllipse to ekArc returns before the style word is touched.
      if (kind < ekEllipse || kind > ekArc) return false;
      result = DrawShape(dc, g, buffer, color_words, pattern, rgn, word, kind);
      break;
  }
  *style = word;
  return result;
}

}  // namespace tessaroxa::geometry

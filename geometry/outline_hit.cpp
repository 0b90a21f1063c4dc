#include "geometry/outline_hit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/numeric.h"
#include "geometry/draw_helpers.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"

namespace tessaroxa::geometry {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Curves become polygons whose sides stray from them by well under a pixel.
constexpr double kArcStepPixels = 2.0;
constexpr int kMinArcSteps = 16;
constexpr int kMaxArcSteps = 2048;
// The platform draws an ellipse's quarter of a round rectangle's corner in this many
// steps at least.
constexpr int kCornerSteps = 8;
// How far the drawn line may lie beyond an edge the model rounded to whole pixels.
constexpr double kEdgeRounding = 1.0;

// Points each kind's outline reads (the outline procedures of the drawing).
constexpr int kOutlineSpans[] = {2, 2, 3, 8, 3, 4, 6, 5, 10, 4};

// Where a kind's edges start, counted back from the end of its device points: the outer
// and inner edge of kinds 0-7, the one outline of a star or an arc.
struct EdgePlaces {
  int outer;
  int inner;  // 0: a pen follows the outer one
};
EdgePlaces PlacesOf(int kind) {
  constexpr EdgePlaces kPlaces[] = {{4, 2}, {4, 2},  {6, 3},  {16, 8}, {6, 3},
                                    {8, 4}, {12, 6}, {10, 5}, {10, 0}, {12, 0}};
  return kPlaces[kind];
}

TPointF F(TPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

struct EllipseBox {
  double cx, cy, rx, ry;
};
EllipseBox BoxOf(TPointF a, TPointF b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, std::abs(b.x - a.x) / 2, std::abs(b.y - a.y) / 2};
}

// The ellipse's point at parameter t, counter-clockwise as the screen shows it (y down).
TPointF On(const EllipseBox& e, double t) {
  return {e.cx + e.rx * std::cos(t), e.cy - e.ry * std::sin(t)};
}

// The parameter where the ray from the centre through `p` meets the ellipse.
double ParameterToward(const EllipseBox& e, TPointF p) {
  const double dx = p.x - e.cx, dy = e.cy - p.y;
  if (e.rx <= 0 || e.ry <= 0) return std::atan2(dy, dx);
  return std::atan2(dy / e.ry, dx / e.rx);
}

void AppendArc(TPointsF& points, const EllipseBox& e, double from, double sweep,
               int minSteps = kMinArcSteps) {
  const double length = sweep * std::max(e.rx, e.ry);
  const int steps =
      std::clamp(static_cast<int>(std::ceil(length / kArcStepPixels)), minSteps, kMaxArcSteps);
  for (int i = 0; i <= steps; ++i) points.push_back(On(e, from + sweep * i / steps));
}

// Arcs run counter-clockwise from the ray through `start` to the ray through `end`;
// equal rays make a whole turn, as the platform draws them.
void AppendArcBetween(TPointsF& points, const EllipseBox& e, TPointF start, TPointF end) {
  const double from = ParameterToward(e, start);
  double sweep = ParameterToward(e, end) - from;
  while (sweep <= 0) sweep += kTwoPi;
  AppendArc(points, e, from, sweep);
}

TPointsF BoxCorners(double left, double top, double right, double bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

TPointsF RoundRectPolygon(TPointF a, TPointF b, TPointF corner) {
  const double rx = std::min(std::abs(corner.x) / 2, (b.x - a.x) / 2);
  const double ry = std::min(std::abs(corner.y) / 2, (b.y - a.y) / 2);
  TPointsF points;
  const double quarter = std::numbers::pi / 2;
  AppendArc(points, {b.x - rx, a.y + ry, rx, ry}, 0, quarter, kCornerSteps);
  AppendArc(points, {a.x + rx, a.y + ry, rx, ry}, quarter, quarter, kCornerSteps);
  AppendArc(points, {a.x + rx, b.y - ry, rx, ry}, 2 * quarter, quarter, kCornerSteps);
  AppendArc(points, {b.x - rx, b.y - ry, rx, ry}, 3 * quarter, quarter, kCornerSteps);
  return points;
}

// An ellipse with its sides cut straight: the three forms its drawing takes.
TPointsF ClippedEllipsePolygon(ConstPointSpan p) {
  const TPointF box0 = F(p[0]), box1 = F(p[1]), ur = F(p[2]), ul = F(p[3]), ll = F(p[4]),
                lr = F(p[5]);
  if (std::abs(box0.y - ur.y) < 3) return BoxCorners(ul.x, box0.y, ur.x, box1.y);
  const EllipseBox e = BoxOf(box0, box1);
  TPointsF points;
  if (std::abs(box0.x - ul.x) < 3) {
    AppendArc(points, e, 0, kTwoPi);
    return points;
  }
  points.push_back(ul);
  AppendArcBetween(points, e, ll, lr);
  AppendArcBetween(points, e, ur, ul);
  return points;
}

// An arc of an ellipse closed at an apex.
TPointsF PointedEllipsePolygon(ConstPointSpan p) {
  TPointsF points{F(p[4])};
  AppendArcBetween(points, BoxOf(F(p[0]), F(p[1])), F(p[2]), F(p[3]));
  return points;
}

// The closed outline a kind's drawing follows from the first of its points.
TPointsF OutlinePolygon(ConstPointSpan p, int kind) {
  switch (kind) {
    case ekEllipse: {
      TPointsF points;
      AppendArc(points, BoxOf(F(p[0]), F(p[1])), 0, kTwoPi);
      return points;
    }
    case ekRectangle:
      return BoxCorners(p[0].x, p[0].y, p[1].x, p[1].y);
    case ekRoundRect:
      return RoundRectPolygon(F(p[0]), F(p[1]), F(p[2]));
    case ekClippedEllipse:
      return ClippedEllipsePolygon(p);
    case ekPointedEllipse:
      return PointedEllipsePolygon(p);
    default: {  // the polygons: chamfered rectangle, triangle, lozenge, star
      TPointsF points;
      for (const TPoint& q : p) points.push_back(F(q));
      return points;
    }
  }
}

// An arc, a pie (closure 1: both radii) or a chord (closure 2).
InkOutline ArcInk(ConstPointSpan p, int closure) {
  const EllipseBox e = BoxOf(F(p[0]), F(p[1]));
  InkOutline outline;
  AppendArcBetween(outline.points, e, F(p[2]), F(p[3]));
  if (closure == 1) outline.points.push_back({e.cx, e.cy});
  outline.closed = closure == 1 || closure == 2;
  return outline;
}

double SegmentDistance(TPointF p, TPointF a, TPointF b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double DistanceToOutline(const TPointsF& q, bool closed, TPointF p) {
  double best = q.size() == 1 ? std::hypot(p.x - q[0].x, p.y - q[0].y) : HUGE_VAL;
  for (std::size_t i = 1; i < q.size(); ++i)
    best = std::min(best, SegmentDistance(p, q[i - 1], q[i]));
  if (closed && q.size() > 2) best = std::min(best, SegmentDistance(p, q.back(), q.front()));
  return best;
}

// Winding: an outline goes round its inside once, whichever way.
bool InsideOutline(const TPointsF& polygon, TPointF p) {
  if (polygon.size() < 3) return false;
  int winding = 0;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const TPointF& a = polygon[j];
    const TPointF& b = polygon[i];
    const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
    if (a.y > p.y && b.y <= p.y && side < 0) --winding;
  }
  return winding != 0;
}

}  // namespace

std::optional<InkOutline> ShapeInkOutline(const ElementGeometry& g, ConstPointSpan device,
                                          ElementStyle style, int kind) {
  if (kind < ekEllipse || kind > ekArc) return std::nullopt;
  if (ShapeDataSize(style, kind) > static_cast<std::int64_t>(device.size())) return std::nullopt;
  const int n = ShapePointCount(style, kind);
  const int span = kOutlineSpans[kind];
  const EdgePlaces places = PlacesOf(kind);
  const auto run = [&](int fromEnd) -> std::optional<ConstPointSpan> {
    if (!RangeFits({n - fromEnd, span}, device.size())) return std::nullopt;
    return device.subspan(static_cast<std::size_t>(n - fromEnd), static_cast<std::size_t>(span));
  };
  const std::optional<ConstPointSpan> outer = run(places.outer);
  const std::optional<ConstPointSpan> inner = places.inner > 0 ? run(places.inner) : outer;
  if (!outer || !inner) return std::nullopt;
  const bool filled = (style & sfFilled) != 0;
  InkOutline outline;
  if (kind == ekArc) {
    outline = ArcInk(*outer, GetStyleWordField(kFieldShapeOption, style));
    outline.filled = filled && outline.closed;
  } else {
    outline.points = OutlinePolygon(*outer, kind);
    if (places.inner > 0) outline.inner = OutlinePolygon(*inner, kind);
    outline.closed = true;
    // A filled shape's border brush fills its inside with ink, whichever form it takes.
    outline.filled = filled;
  }
  // The width of the line: a filled star has none (its fill is its ink); a thin line is
  // hit across a few pixels.
  const double line = DeviceLength(g.Value(kGeoLineWidth), g.Value(kGeoResolution) / kTwipsPerInch);
  outline.penWidth =
      kind == ekStar && filled ? 0.0 : std::max(line, static_cast<double>(kMinPickWidth));
  return outline;
}

bool InkOutlineHit(const InkOutline& outline, TPointF p, double tolerance) {
  if (outline.points.empty()) return false;
  // A wide pen may be drawn with a square footprint, which makes its line up to the
  // square's half diagonal wide across a diagonal.
  const double squarePen = (std::numbers::sqrt2 - 1) * outline.penWidth / 2;
  if (!outline.inner.empty()) {
    // The band: inside the outer edge and not deep inside the inner one. The model puts
    // each edge on whole pixels and the drawing centres its line on a third outline, so
    // the ink may reach a pixel beyond either edge.
    const double reach = std::max(tolerance + kEdgeRounding + squarePen, kMinPickWidth / 2.0);
    if (!InsideOutline(outline.points, p) && DistanceToOutline(outline.points, true, p) > reach)
      return false;
    if (outline.filled) return true;
    return !InsideOutline(outline.inner, p) || DistanceToOutline(outline.inner, true, p) <= reach;
  }
  if (outline.filled && outline.closed && InsideOutline(outline.points, p)) return true;
  return DistanceToOutline(outline.points, outline.closed, p) <=
         outline.penWidth / 2 + squarePen + tolerance;
}

}  // namespace tessaroxa::geometry

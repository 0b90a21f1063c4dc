/*
 * Computes the model points of each shape kind in twips from the millimetre geometry. A ShapeFrame
 * gives the centre and size, and a ModelWriter puts points one after another into the model half
 * [n, 2n) of the point buffer. For kinds 0-7 the builders write outlines for the centre line, the
 * outer edge and the inner edge of the border, ending just before 2n. BuildShapeModel then sets
 * the reference point at 2n + 1. ekImage and ekPath have their own entry points, and the outline
 * helpers are exported so that one outline can be written at any inset.
 */
#include "geometry/shape_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "common/numeric.h"
#include "geometry/draw_helpers.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/rebuild.h"

namespace tessaroxa::geometry {

namespace {

constexpr double kEdgeInset = 0.06;  // the outer edge lies this far inside the box
// Floor for semi-axes, distances and a square root, so that divisions, asin and acos stay finite
// when an inset eats a whole size.
constexpr double kTinyLength = 1e-10;

double DegreesToRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Writes the model points one after the other from a start index; the caller has
// checked that the buffer holds the whole layout.
class ModelWriter {
 public:
  ModelWriter(PointSpan points, std::int64_t first) : points_(points), next_(first) {}
  // Coordinates are in millimetres and are converted and clamped by TwipsPoint; PutRaw stores
  // twips as given.
  void Put(double x, double y) { points_[static_cast<std::size_t>(next_++)] = TwipsPoint(x, y); }
  void PutRaw(TPoint p) { points_[static_cast<std::size_t>(next_++)] = p; }
  // Skipped slots keep their old contents, so the later points keep fixed indices in the layout.
  void Skip(int count) { next_ += count; }

  // The box inset by t on every side: top-left and bottom-right corners.
  void Box(const ShapeFrame& f, double t) {
    // For example, cx 50, w 20 and t 1 give x from 41 to 59 mm.
    Put(f.cx - f.w / 2 + t, f.cy - f.h / 2 + t);
    Put(f.cx + f.w / 2 - t, f.cy + f.h / 2 - t);
  }
  // The box and the size of the corner ellipse of a rounded rectangle.
  void RoundBox(const ShapeFrame& f, double t, double r) {
    Box(f, t);
    // The corner diameter shrinks by twice the inset, so inset corners stay concentric. For
    // example, r 3 and t 0.5 give d 5 mm, stored as the point (d, d); d is never negative.
    const double d = std::max(2 * (r - t), 0.0);
    Put(d, d);
  }
  // The box inset by t with its corners cut, clockwise from the left end of the top.
  void Octagon(const ShapeFrame& f, double t, double c) {
    // The leg is c - t(2 - √2), so every inset octagon's cuts stay parallel to the outer cut. For
    // example, c 2 and t 0.5 give a leg of 1.707 mm.
    const double g = ChamferLeg(t, c);
    const double l = f.cx - (f.w / 2 - t), r = f.cx + (f.w / 2 - t);
    const double top = f.cy - (f.h / 2 - t), b = f.cy + (f.h / 2 - t);
    Put(l + g, top);
    Put(r - g, top);
    Put(r, top + g);
    Put(r, b - g);
    Put(r - g, b);
    Put(l + g, b);
    Put(l, b - g);
    Put(l, top + g);
  }

 private:
  PointSpan points_;
  std::int64_t next_;
};

// Centre line, outer edge and inner edge of the border.
double InsetOf(int outline, double lw) {
  // For example, lw 1 mm gives 0.5, 0.06 and 1 mm; the outer edge's inset does not depend on lw.
  return outline == 0 ? lw / 2 : (outline == 1 ? kEdgeInset : lw);
}

void BuildBoxes(ModelWriter& out, const ShapeFrame& f) {
  for (int i = 0; i < 3; ++i) out.Box(f, InsetOf(i, f.lw));
}

void BuildRoundRect(ModelWriter& out, const ShapeFrame& f, double r) {
  // d0 is the corner diameter of the centre line in twips. For example, r 3 and lw 1 give 5 mm, or
  // 283 twips, which takes the normal form; r 0.5 and lw 1 give 0, which takes the thin form.
  const std::int64_t d0 = MmToTwips(std::max(2 * r - f.lw, 0.0));
  const bool thin = d0 <= 1 && r != 0;
  // The first point is a raw marker that tells the thin form {0, 0} from the normal form {32768,
  // 0}.
  out.PutRaw(thin ? TPoint{0, 0} : TPoint{32768, 0});
  if (thin) {
    // Thin form: the centre line is a rounded box at r/2 with corner diameter r, followed by a
    // square-cornered box midway between that inset and the inner edge at lw.
    out.RoundBox(f, r / 2, r);
    out.Box(f, (f.lw + r / 2) / 2);
  } else {
    out.RoundBox(f, f.lw / 2, r);
    // The normal form has no second box; its two slots are skipped so the outer and inner edges
    // keep the same indices in both forms, for 12 points in all.
    out.Skip(2);
  }
  out.RoundBox(f, kEdgeInset, r);
  out.RoundBox(f, f.lw, r);
}

void BuildChamferRect(ModelWriter& out, const ShapeFrame& f, double c) {
  // g0 is the leg at the centre-line inset. It is 0 for cuts below 0.1 mm, so any cut between 0
  // and 0.1 takes the thin form.
  const double g0 = ChamferLeg(f.lw / 2, c);
  const bool thin = MmToTwips(g0) <= 0 && c != 0;
  if (thin) {
    // Thin form: the first point carries in its y the leg at inset c, which is c(√2 - 1); then
    // come boxes at c and midway between c and lw.
    out.PutRaw(TwipsPoint(0, ChamferLeg(c, c)));
    out.Box(f, c);
    out.Box(f, (f.lw + c) / 2);
  } else {
    out.Put(32768.0, g0);
    out.Box(f, f.lw / 2);
    // As in BuildRoundRect, skipping keeps the octagons at the same indices in both forms, for 21
    // points in all.
    out.Skip(2);
  }
  out.Octagon(f, kEdgeInset, c);
  out.Octagon(f, f.lw, c);
}

void BuildTriangles(ModelWriter& out, const ShapeFrame& f, int orientation) {
  for (int i = 0; i < 3; ++i) {
    for (const TPointF& p : TriangleAt(f, orientation, InsetOf(i, f.lw))) out.Put(p.x, p.y);
  }
}

void PutDiamond(ModelWriter& out, const ShapeFrame& f, double t) {
  // Vertices move t / cos a along x and t / sin a along y, so each side moves t perpendicular to
  // itself; for a square both shifts are t√2.
  const double a = std::atan(f.w / f.h);
  out.Put(f.cx - f.w / 2 + t / std::cos(a), f.cy);
  out.Put(f.cx, f.cy - f.h / 2 + t / std::sin(a));
  out.Put(f.cx + f.w / 2 - t / std::cos(a), f.cy);
  out.Put(f.cx, f.cy + f.h / 2 - t / std::sin(a));
}

void BuildLozenges(ModelWriter& out, const ShapeFrame& f) {
  for (int i = 0; i < 3; ++i) PutDiamond(out, f, InsetOf(i, f.lw));
}

// As the straight sides approach the full height the ellipse's horizontal semi-axis
// grows without bound; its box is then only a bound for the drawing, which uses the
// straight sides and the box's top and bottom. Holding it here keeps the box corners
// far outside any seal and inside the range of a coordinate.
constexpr double kMaxClippedSemiAxis = 1e6;  // millimetres, one kilometre

void PutClippedEllipse(ModelWriter& out, const ShapeFrame& f, double side, double t) {
  // The semi-axes make the ellipse pass through the ends of straight sides of length `side` at x =
  // ±w/2. For example, w 20, h 10, side 5 and t 0 give theta 30°, a 11.547, b 5, h 10, and o 2.5,
  // which is side / 2.
  const double theta = std::asin(ClampUnit(side / f.h));
  const double a = std::max(f.w / (2 * std::cos(theta)) - t, kTinyLength);
  const double b = std::max(f.h / 2 - t, kTinyLength);
  const double h = std::max(f.w / 2 - t, kTinyLength);
  // o is the half height where the inset ellipse meets the inset straight sides at x = ±h.
  const double o = b * std::sin(std::acos(ClampUnit(h / a)));
  const double box_a = std::min(a, kMaxClippedSemiAxis);
  out.Put(f.cx - box_a, f.cy - b);
  out.Put(f.cx + box_a, f.cy + b);
  // After the box corners come the four side ends in this order: upper right, upper left, lower
  // left, lower right.
  out.Put(f.cx + h, f.cy - o);
  out.Put(f.cx - h, f.cy - o);
  out.Put(f.cx - h, f.cy + o);
  out.Put(f.cx + h, f.cy + o);
}

void BuildClippedEllipses(ModelWriter& out, const ShapeFrame& f, double side) {
  for (int i = 0; i < 3; ++i) PutClippedEllipse(out, f, side, InsetOf(i, f.lw));
}

void PutPointedEllipse(ModelWriter& out, const ShapeFrame& f, double length, double opening,
                       double t) {
  const PointedEnds ends = PointedEllipseEnds(f, t, length, opening);
  out.Box(f, t);
  out.Put(ends.xe, f.cy + ends.e);
  out.Put(ends.xe, f.cy - ends.e);
  out.Put(ends.xa, f.cy);
}

void BuildPointedEllipses(ModelWriter& out, const ShapeFrame& f, double length, double opening) {
  for (int i = 0; i < 3; ++i) PutPointedEllipse(out, f, length, opening, InsetOf(i, f.lw));
}

constexpr double kStarInnerRatio = 2.625;

void BuildStar(ModelWriter& out, const ShapeFrame& f, bool filled) {
  // An outline star pulls its tips in by (lw / 2) / sin 18°, which is 1.618 mm for lw 1; a filled
  // star uses the full box.
  const double c = filled ? 0.0 : (f.lw / 2) / std::sin(DegreesToRadians(18));
  const double rx = f.w / 2 - c, ry = f.h / 2 - c;
  for (int i = 0; i < 10; ++i) {
    // Even i are tips and odd i are inner corners at 1/2.625 of the radii. i = 0 is the top tip,
    // and the ten points run clockwise on screen.
    const double a = DegreesToRadians(i * 36.0 + 90.0);
    const double sx = i % 2 == 0 ? rx : rx / kStarInnerRatio;
    const double sy = i % 2 == 0 ? ry : ry / kStarInnerRatio;
    out.Put(f.cx - std::cos(a) * sx, f.cy - std::sin(a) * sy);
  }
}

void BuildArc(ModelWriter& out, const ShapeFrame& f, double start_degrees, double end_degrees) {
  // The ellipse box lies on the centre line of a stroke lw wide.
  const double rx = (f.w - f.lw) / 2, ry = (f.h - f.lw) / 2;
  out.Put(f.cx - rx, f.cy - ry);
  out.Put(f.cx + rx, f.cy + ry);
  for (double degrees : {start_degrees, end_degrees}) {
    // Angles are rounded to 0.1° and run counterclockwise from +x with y up. For example, 0° gives
    // (cx + rx, cy) and 90° gives the top point (cx, cy - ry).
    const double a = DegreesToRadians(static_cast<double>(Round(degrees * 10)) / 10);
    out.Put(f.cx + std::cos(a) * rx, f.cy - std::sin(a) * ry);
  }
}

void BuildRuleLines(ModelWriter& out, const ShapeFrame& f, const ElementGeometry& g, int layout) {
  // c7 is half the upper line, c12 is half the lower line, b is each line's distance from cy at
  // its stroke centre, and fg is half the gap.
  const double c7 = f.w / 2, c12 = g.Value(kGeoParam12) / 2, b = (f.h - f.lw) / 2;
  const double gap = g.Value(kGeoParam11), fg = gap / 2;
  const auto upper_and_lower = [&] {
    out.Put(f.cx - c7, f.cy - b);
    out.Put(f.cx + c7, f.cy - b);
    out.Put(f.cx - c12, f.cy + b);
    out.Put(f.cx + c12, f.cy + b);
  };
  // Points written by layout: 2 for layouts 1 and 6 and for the frame, 4 for layouts 2 and 3, and
  // 8 for layouts 4 and 5; they start at n, not at the end of the model half.
  switch (layout) {
    case 1:
      out.Put(f.cx - c7, f.cy);
      out.Put(f.cx + c7, f.cy);
      break;
    case 2:
      // The centre line is split around the gap into segments from -c7 to -fg and from fg to c7.
      for (double x : {-c7, -fg, fg, c7}) out.Put(f.cx + x, f.cy);
      break;
    case 3:
      upper_and_lower();
      break;
    case 4:
      for (double x : {-c7, -fg, fg, c7}) out.Put(f.cx + x, f.cy - b);
      for (double x : {-c12, -fg, fg, c12}) out.Put(f.cx + x, f.cy + b);
      break;
    case 5: {
      upper_and_lower();
      // Two vertical lines join the upper and lower lines, inset from the gap's edges by half the
      // scratch width; for example, gap 4 and scratch width 0.5 give v 1.75.
      const double v = (gap - g.Value(kGeoScratchWidth)) / 2;
      for (double x : {-v, v}) {
        out.Put(f.cx + x, f.cy - b);
        out.Put(f.cx + x, f.cy + b);
      }
      break;
    }
    case 6:
      out.Put(f.cx, f.cy - f.h / 2);
      out.Put(f.cx, f.cy + f.h / 2);
      break;
    default:  // 0 and 7: the frame
      // A box gap - lw wide and h - lw high, on the stroke's centre line.
      out.Put(f.cx - (gap - f.lw) / 2, f.cy - b);
      out.Put(f.cx + (gap - f.lw) / 2, f.cy + b);
      break;
  }
}

// Outline points at the end of the model half of each kind (ekRuleLines writes its own
// at the start).
constexpr int kBaseCount[] = {6, 6, 12, 21, 9, 12, 18, 15, 10, 12};

// For ekPointedEllipse, with p as parameter 12, this is the element's left edge moved right by p /
// 2: centre 50, width 30 and p 6 give 53 - 15 = 38, which is 35 + 3. ekRuleLines uses the wider of
// its two lines.
TPoint ReferencePoint(const ShapeFrame& f, const ElementGeometry& g, int kind) {
  switch (kind) {
    case ekPointedEllipse:
      return TwipsPoint(f.cx - (f.w + g.Value(kGeoParam12)) / 2, f.cy - f.h / 2);
    case ekRuleLines:
      return TwipsPoint(f.cx - std::max(f.w, g.Value(kGeoParam12)) / 2, f.cy - f.h / 2);
    default:
      return TwipsPoint(f.cx - f.w / 2, f.cy - f.h / 2);
  }
}

// The model half [n, 2n) and the reference point 2n+1 lie inside the buffer.
bool HoldsShapeLayout(PointSpan points, ElementStyle style, int kind) {
  return ShapeDataSize(style, kind) <= static_cast<std::int64_t>(points.size());
}

}  // namespace

std::array<TPointF, 3> TriangleAt(const ShapeFrame& f, int orientation, double t) {
  // Orientations 0 and 1 put the apex down or up; every other value is horizontal, with 3 pointing
  // right and all the rest pointing left.
  const bool vertical = orientation == 0 || orientation == 1;
  const double beta = vertical ? std::atan((f.w / 2) / f.h) : std::atan((f.h / 2) / f.w);
  // beta is half the apex angle. d1 slides the base corners so the sides stay parallel, and d2
  // moves the apex by t / sin beta; for example, w = 2h gives beta 45°, and t 1 then gives d1
  // 2.414 and d2 1.414.
  const double d1 = t * std::tan(DegreesToRadians(45) + beta / 2);
  const double d2 = t / std::sin(beta);
  const double l = f.cx - f.w / 2, r = f.cx + f.w / 2;
  const double top = f.cy - f.h / 2, b = f.cy + f.h / 2;
  switch (orientation) {
    case 0:  // apex down
      return {{{l + d1, top + t}, {r - d1, top + t}, {f.cx, b - d2}}};
    case 1:  // apex up
      return {{{l + d1, b - t}, {r - d1, b - t}, {f.cx, top + d2}}};
    case 3:  // apex right
      return {{{l + t, top + d1}, {l + t, b - d1}, {r - d2, f.cy}}};
    default:  // apex left
      return {{{r - t, top + d1}, {r - t, b - d1}, {l + d2, f.cy}}};
  }
}

double PointedHalfAngle(const ShapeFrame& f, double length, double opening) {
  // The point's edges meet the outer ellipse at reach left of the centre, at height ±opening / 2,
  // and the apex lies `length` beyond the ellipse's left end.
  const double theta = std::asin(ClampUnit(opening / f.h));
  const double reach = (f.w / 2) * std::cos(theta);
  return std::atan((opening / 2) / std::max(f.w / 2 + length - reach, kTinyLength));
}

PointedEnds PointedEllipseEnds(const ShapeFrame& f, double t, double length, double opening) {
  const double a = std::max(f.w / 2 - t, kTinyLength);
  const double b = std::max(f.h / 2 - t, kTinyLength);
  if (length < 0.1 || opening < 0.1) return {f.cx - a, 0.0, f.cx - a};
  const double theta = std::asin(ClampUnit(opening / f.h));
  const double reach = (f.w / 2) * std::cos(theta);  // the edges end this far left of centre
  const double phi = PointedHalfAngle(f, length, opening);
  // u is the inset apex's distance left of the centre: moving both edges t inward shifts the apex
  // right by t / sin phi.
  const double u = std::max(f.w / 2 + length - t / std::sin(phi), kTinyLength);
  const double k = std::tan(phi);
  const double ka2 = k * k * a * a;
  // m ± r solve where the edge y = k(u - q) meets the inset ellipse q²/a² + y²/b² = 1, with q
  // measured leftward from the centre; a negative discriminant is held at kTinyLength.
  const double m = ka2 * u / (ka2 + b * b);
  const double r =
      std::sqrt(std::max(m * m + (a * a * b * b - ka2 * u * u) / (ka2 + b * b), kTinyLength));
  double q = m + r;
  // m + r is the root farther left; for an inset outline, when it passes reach, the nearer root is
  // taken instead.
  if (q > reach && t > 0) q = m - r;
  const double e = b * std::sin(std::acos(ClampUnit(q / a)));
  return {f.cx - q, e, f.cx - u};
}

int OutlinePointCount(int kind) {
  // 2 for a box, 3 for a rounded box with its corner size, 8 for an octagon, 3 for a triangle, 4
  // for a diamond, 6 for a clipped ellipse and 5 for a pointed ellipse, as WriteOutlineAt writes
  // them.
  constexpr int kCounts[] = {2, 2, 3, 8, 3, 4, 6, 5};
  return kind >= 0 && kind < 8 ? kCounts[kind] : 0;
}

void WriteOutlineAt(PointSpan points, std::int64_t first, const ElementGeometry& g, int kind,
                    int option, double t) {
  const ShapeFrame f = FrameOf(g, kind);
  ModelWriter out(points, first);
  switch (kind) {
    case ekRoundRect:
      out.RoundBox(f, t, g.Value(kGeoParam12));
      break;
    case ekChamferRect:
      out.Octagon(f, t, g.Value(kGeoParam12));
      break;
    case ekTriangle:
      for (const TPointF& p : TriangleAt(f, option, t)) out.Put(p.x, p.y);
      break;
    case ekLozenge:
      PutDiamond(out, f, t);
      break;
    case ekClippedEllipse:
      PutClippedEllipse(out, f, g.Value(kGeoParam12), t);
      break;
    case ekPointedEllipse:
      PutPointedEllipse(out, f, g.Value(kGeoParam12), g.Value(kGeoParam13), t);
      break;
    default:  // ekEllipse, ekRectangle
      out.Box(f, t);
      break;
  }
}

TPoint TwipsPoint(double x, double y) {
  return {ClampCoordinate(MmToTwips(x)), ClampCoordinate(MmToTwips(y))};
}

ShapeFrame FrameOf(const ElementGeometry& g, int kind) {
  ShapeFrame f;
  f.cx = g.Value(kGeoOriginX) + g.Value(kGeoSealWidth) / 2 + g.Value(kGeoOffsetX);
  f.cy = g.Value(kGeoOriginY) + g.Value(kGeoSealHeight) / 2 + g.Value(kGeoOffsetY);
  f.w = g.Value(kGeoWidth);
  f.h = g.Value(kGeoHeight);
  f.lw = g.Value(kGeoLineWidth);
  if (kind == ekPointedEllipse) {
    f.cx += g.Value(kGeoParam12) / 2;
    f.w -= g.Value(kGeoParam12);
  }
  return f;
}

double ChamferLeg(double t, double c) {
  if (c < 0.1) return 0.0;
  return std::max(std::cos(DegreesToRadians(45)) *
                      (c * std::numbers::sqrt2 - 2 * t * std::tan(DegreesToRadians(22.5))),
                  0.0);
}

bool BuildShapeModel(PointSpan points, const ElementGeometry& g, ElementStyle& style, int kind) {
  // ekPath and ekImage are refused here; BuildImageBox and UpdatePathDevicePoints handle them.
  if (!IsShapeKind(kind) || kind == ekPath || kind == ekImage) return false;
  // Both checks come before BeginRebuild, so a refused call leaves the style word unchanged.
  if ((style & sfRebuild) == 0 || !HoldsShapeLayout(points, style, kind)) return false;
  BeginRebuild(style);
  const std::int64_t n = ShapePointCount(style, kind);
  const ShapeFrame f = FrameOf(g, kind);
  const int option = GetStyleWordField(kFieldShapeOption, style);
  if (kind == ekRuleLines) {
    ModelWriter out(points, n);
    BuildRuleLines(out, f, g, option);
  } else {
    // The kind's points end at 2n - 1; model points before them are not written here.
    ModelWriter out(points, 2 * n - kBaseCount[kind]);
    switch (kind) {
      case ekEllipse:
      case ekRectangle:
        BuildBoxes(out, f);
        break;
      case ekRoundRect:
        BuildRoundRect(out, f, g.Value(kGeoParam12));
        break;
      case ekChamferRect:
        BuildChamferRect(out, f, g.Value(kGeoParam12));
        break;
      case ekTriangle:
        BuildTriangles(out, f, option);
        break;
      case ekLozenge:
        BuildLozenges(out, f);
        break;
      case ekClippedEllipse:
        BuildClippedEllipses(out, f, g.Value(kGeoParam12));
        break;
      case ekPointedEllipse:
        BuildPointedEllipses(out, f, g.Value(kGeoParam12), g.Value(kGeoParam13));
        break;
      case ekStar:
        BuildStar(out, f, (style & sfFilled) != 0);
        break;
      default:  // ekArc
        BuildArc(out, f, g.Value(kGeoParam12), g.Value(kGeoParam13));
        break;
    }
  }
  // Index 2n is not written; the reference point goes to 2n + 1, which HoldsShapeLayout has
  // covered.
  points[static_cast<std::size_t>(2 * n + 1)] = ReferencePoint(f, g, kind);
  return true;
}

// Bit 0x40 of an ekImage style word: its scratches are to be generated again.
constexpr ElementStyle kImageScratchRequest = 0x40;

bool BuildImageBox(PointSpan points, const ElementGeometry& g, ElementStyle& style,
                   bool& regenerate_scratches) {
  regenerate_scratches = false;
  if ((style & sfRebuild) == 0 || !HoldsShapeLayout(points, style, ekImage)) return false;
  BeginRebuild(style);
  const std::int64_t n = ShapePointCount(style, ekImage);
  const auto first = static_cast<std::size_t>(2 * n - 2);
  // The old box is read before it is overwritten so that the change can be measured.
  const TPoint old_a = points[first], old_b = points[first + 1];
  ModelWriter out(points, 2 * n - 2);
  out.Box(FrameOf(g, ekImage), 0.0);
  const TPoint a = points[first], b = points[first + 1];
  // Only width and height are compared, so moving the box without resizing it keeps the scratches.
  // A width going from 1000 to 1003 twips differs by 3, which is above 2, so the scratches are
  // regenerated; a change to 1002 does not regenerate them.
  const auto changed = [](std::int64_t from, std::int64_t to) {
    return std::llabs(to - from) > kImageScratchSlack;
  };
  regenerate_scratches =
      changed(static_cast<std::int64_t>(old_b.x) - old_a.x, static_cast<std::int64_t>(b.x) - a.x) ||
      changed(static_cast<std::int64_t>(old_b.y) - old_a.y, static_cast<std::int64_t>(b.y) - a.y) ||
      (style & kImageScratchRequest) != 0;
  // The request bit is cleared whatever the outcome.
  style &= ~kImageScratchRequest;
  return true;
}

bool UpdatePathDevicePoints(PointSpan points, const ElementGeometry& g, ElementStyle& style) {
  const int k = ScratchCount(style);
  // These checks come before the flags are touched, so with no points or a short buffer both flags
  // stay pending.
  if (k <= 0 || 2 * static_cast<std::size_t>(k) > points.size()) return false;
  if ((style & (sfRebuild | sfDeviceStale)) == 0) return false;
  style &= ~(sfRebuild | sfDeviceStale);
  const double dpi = g.Value(kGeoResolution);
  const double ox = g.Value(kGeoOffsetX), oy = g.Value(kGeoOffsetY);
  const auto count = static_cast<std::size_t>(k);
  for (std::size_t i = 0; i < count; ++i) {
    const TPoint p = points[count + i];
    // For example, 12500 (12.5 mm) with a 2.5 mm offset at 254 dpi gives 15 mm, or 150 device
    // steps. Neither the origin nor the seal size is added here.
    points[i] = {ClampCoordinate(MmToSteps(p.x / 1000.0 + ox, dpi)),
                 ClampCoordinate(MmToSteps(p.y / 1000.0 + oy, dpi))};
  }
  return true;
}

}  // namespace tessaroxa::geometry

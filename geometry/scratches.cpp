/*
 * Places the scratch strokes of an element into its point buffer, four points per scratch. For
 * shapes of kinds 0-7, BuildBandScratches insets the outline twice to bound the border band and
 * hands both copies to a ScratchWriter. Its LengthRule spreads scratches by distance along outline
 * walks, and its AngleRule spreads them by angle on ellipses. Clipped and pointed ellipses split
 * the count between their straight and curved runs. Put stores each outer and inner end and lets
 * ScratchControls set the two control points; ScratchStrips instead lays one strip across the box
 * and copies it, shifted, for the rest.
 */
#include "geometry/scratches.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/numeric.h"
#include "geometry/draw_helpers.h"
#include "geometry/element_kind.h"
#include "geometry/outline_walk.h"
#include "geometry/point_layout.h"
#include "geometry/random_source.h"
#include "geometry/shape_model.h"

namespace tessaroxa::geometry {

namespace {

// Tenths of a degree per radian; a full turn of 2 pi radians is 3600 tenths.
constexpr double kTenthsPerRadian = 1800 / std::numbers::pi;

// The ellipse rule's smallest angular gap: 6300 / pi / (W + H) tenths of a degree.
constexpr double kGapTenths = 6300 / std::numbers::pi;

// An ellipse by centre and radii whose points are asked for by angle in tenths of a degree, the
// unit AngleRule counts in.
struct Ellipse {
  double cx, cy, rx, ry;
  TPointF AtTenths(double tenths) const {
    return EllipsePoint(cx, cy, rx, ry, tenths / kTenthsPerRadian);
  }
};

// Writes scratches one after the other and carries what every placement rule reads.
class ScratchWriter {
 public:
  // Each Put takes the four slots from next_, so the rules called on one writer fill consecutive
  // blocks from `first`.
  ScratchWriter(PointSpan points, std::int64_t first, const ShapeFrame& f, ElementStyle style,
                double sw)
      : points_(points), next_(first), f_(f), style_(style), sw_(sw) {}

  // Spreads `count` scratches by distance along the outer walk and puts each inner end at the
  // proportional distance on the inner walk.
  void LengthRule(const OutlineWalk& outer, const OutlineWalk& inner, int count);
  // Spreads `count` scratches by angle from `start` to `end` in tenths; outer and inner ends share
  // the angle up to the stray.
  void AngleRule(const Ellipse& outer, const Ellipse& inner, double start, double end, int count);

 private:
  bool Radial() const { return (style_ & kScratchRadial) != 0; }
  bool Even() const { return (style_ & sfEvenPlacement) != 0; }
  // The radial rules' random advance with the pull back to the regular place.
  double Advance(double s, double regular, double step, double advance) const;
  // Moves `s` to the next scratch and returns how far its inner end strays: tangential
  // scratches keep the regular places and stray by `stray()` to either side; radial ones
  // keep them only when placed evenly, otherwise they move on by `stride()`.
  template <class Stray, class Stride>
  double NextPlace(double& s, double regular, double step, Stray stray, Stride stride) const {
    if (!Radial()) {
      s = regular;
      const double dev = stray();
      return CoinHeads() ? -dev : dev;
    }
    s = Even() ? regular : Advance(s, regular, step, stride());
    return 0;
  }
  void Put(TPointF outer, TPointF inner);

  PointSpan points_;
  std::int64_t next_;
  ShapeFrame f_;
  ElementStyle style_;
  // Scratch width, which narrows the stray limit and sets the least radial stride.
  double sw_;
};

// Snaps back to `regular` when s lags it by more than j x r steps: with step 10, regular 30, s at
// 12 and j x r = 0.6, the limit is 6 and the lag 18, so s becomes 30. A scratch ahead of its
// regular place is never pulled back.
double ScratchWriter::Advance(double s, double regular, double step, double advance) const {
  s += advance;
  const int j = Random(8);
  const double r = Random();
  if (regular - s > j * r * step) s = regular;
  return s;
}

// The outer end becomes the start and the inner end the end of the block, with random controls
// between them that may be swapped.
void ScratchWriter::Put(TPointF outer, TPointF inner) {
  const auto i = static_cast<std::size_t>(next_);
  points_[i] = TwipsPoint(outer.x, outer.y);
  points_[i + 3] = TwipsPoint(inner.x, inner.y);
  ScratchControls(points_, next_, 0, true);
  next_ += 4;
}

void ScratchWriter::LengthRule(const OutlineWalk& outer, const OutlineWalk& inner, int count) {
  if (count <= 0) return;
  Randomize();
  const double lw = f_.lw;
  // Inner length per unit of outer length, kept above zero so that 1.5 x sw / ratio below stays
  // finite.
  const double ratio = std::max(inner.Length() / PositiveDivisor(outer.Length()), 1e-10);
  const double step = outer.Length() / count;
  // The stray limit: half an inner step less 1.5 scratch widths. With outer 100, inner 80, count
  // 10 and sw 0.2: ratio 0.8, step 10, offset 4 - 0.3 = 3.7.
  const double offset = (inner.Length() / count) / 2 - 1.5 * sw_;
  // A random start in the first step; scratch i has its regular place i x step past it.
  const double first = Random() * step;
  double s = first;
  for (int i = 0; i < count; ++i) {
    Randomize();
    const double dev = NextPlace(
        s, i * step + first, step,
        [&] {
          // Below half the line width the stray is a plain fraction of the offset; otherwise it is
          // held in [0.5, 1.25 x lw], so lw 2 and offset 3.7 give a value in [0.5, 2.5].
          return offset < lw / 2 ? Random() * offset
                                 : std::min(std::max(Random() * offset, 0.5), 2.5 * lw / 2);
        },
        [&] {
          // The least radial stride: 1.5 scratch widths of inner length expressed on the outer
          // walk, at least 1 and at most one step.
          const double least = std::min(std::max(1.5 * sw_ / ratio, 1.0), step);
          return std::max(Random() * step, least);
        });
    // The inner end sits at the same share of the inner walk as the outer end has of the outer
    // walk, moved by the stray.
    Put(outer.At(s).at, inner.At(s * ratio + dev).at);
  }
}

void ScratchWriter::AngleRule(const Ellipse& outer, const Ellipse& inner, double start, double end,
                              int count) {
  if (count <= 0) return;
  Randomize();
  double sweep = end - start;
  // Equal start and end stand for a whole turn, as the plain ellipse passes 0 and 0.
  if (sweep == 0) sweep = kFullTurnTenths;
  const double step = sweep / count;
  const double half = step / 2;
  // The first scratch falls at a random angle within the first half step past start.
  const double first = Random() * half + start;
  // The least gap shrinks as the box grows: w + h = 70 gives about 28.6 tenths.
  double g = kGapTenths / PositiveDivisor(f_.w + f_.h);
  // With a full turn, count 12 and g 28.6, step is 300, so a radial g becomes 37.5 (step / 8) and
  // a tangential g stays 28.6.
  g = Radial() ? std::max(std::max(g, 10.0), step / 8) : std::min(std::max(g, 15.0), step / 3);
  double s = first;
  for (int i = 0; i < count; ++i) {
    Randomize();
    // Tangential strays run from g up to at most 50 tenths; radial strides run from g up to one
    // step.
    const double dev = NextPlace(
        s, i * step + first, step, [&] { return std::min(std::max(Random() * half, g), 50.0); },
        [&] { return std::min(std::max(Random() * step, g), step); });
    Put(outer.AtTenths(s), inner.AtTenths(s + dev));
  }
}

// The insets of the band's two outlines: the scratches stop D short of both edges
// unless the style lets them reach one.
struct BandInsets {
  double outer, inner;
};

// With lw 2, sw 0.2, no reach bits and no bevel joins: the crack inset 0.5 is not above lw / 2 and
// stays, sw / 2 makes D 0.6, so the outer walk is inset 0.6 and the inner one 1.4.
BandInsets ScratchInsets(const ShapeFrame& f, double sw, ElementStyle style) {
  double d = CrackInset(f.lw, style);
  // With d above lw / 2, the outer inset d would exceed the inner inset lw - d, so d drops to lw /
  // 3.
  if (d > f.lw / 2) d = f.lw / 3;
  if ((style & sfBevelJoins) == 0) d += sw / 2;
  return {(style & kScratchReachOuter) != 0 ? 0.0 : d,
          (style & kScratchReachInner) != 0 ? f.lw : f.lw - d};
}

Ellipse EllipseAt(const ShapeFrame& f, double rx, double ry, double t) {
  return {f.cx, f.cy, PositiveDivisor(rx - t), PositiveDivisor(ry - t)};
}

void EllipseScratches(ScratchWriter& out, const ShapeFrame& f, BandInsets in, int k) {
  out.AngleRule(EllipseAt(f, f.w / 2, f.h / 2, in.outer), EllipseAt(f, f.w / 2, f.h / 2, in.inner),
                0, 0, k);
}

void OctagonScratches(ScratchWriter& out, const ShapeFrame& f, BandInsets in, double cut, int k) {
  out.LengthRule(OctagonAt(f, in.outer, cut), OctagonAt(f, in.inner, cut), k);
}

OutlineWalk PolygonWalk(const std::vector<TPointF>& corners) {
  OutlineWalk walk(true);
  walk.AddPolygon(corners);
  return walk;
}

std::vector<TPointF> TriangleCorners(const ShapeFrame& f, int orientation, double t) {
  const auto tri = TriangleAt(f, orientation, t);
  return {tri[0], tri[2], tri[1]};  // base corner, apex, other base corner
}

std::vector<TPointF> DiamondCorners(const ShapeFrame& f) {
  return {{f.cx - f.w / 2, f.cy},
          {f.cx, f.cy - f.h / 2},
          {f.cx + f.w / 2, f.cy},
          {f.cx, f.cy + f.h / 2}};
}

double Tenths(double radians) { return radians * kTenthsPerRadian; }

void ClippedEllipseScratches(ScratchWriter& out, const ShapeFrame& f, BandInsets in,
                             ElementStyle style, double side, int k) {
  // A clip under 0.5 or a line as wide as the box leaves a plain ellipse; a clip of the full
  // height leaves no curve, only the box.
  if (side < 0.5 || f.w <= f.lw) return EllipseScratches(out, f, in, k);
  if (side >= f.h) return OctagonScratches(out, f, in, 0.0, k);
  // The horizontal radius of the ellipse that meets x = ±w/2 at heights ±side/2: there its x is a0
  // x cos(asin(side / h)) = w / 2, so the straight sides are `side` long.
  const double a0 = f.w / (2 * std::cos(std::asin(ClampUnit(side / f.h))));
  struct Cut {
    Ellipse e;
    double h, o, phi;
  };
  // For inset t: h is the half distance between the straight sides, phi is the ellipse angle where
  // the curve meets them, and o is their half length.
  const auto cut_at = [&](double t) {
    const Ellipse e = EllipseAt(f, a0, f.h / 2, t);
    const double h = PositiveDivisor(f.w / 2 - t);
    const double phi = std::acos(ClampUnit(h / e.rx));
    return Cut{e, h, e.ry * std::sin(phi), phi};
  };
  const Cut o = cut_at(in.outer), i = cut_at(in.inner);
  // Each straight side is a run of its own, so that no scratch reaches across the shape
  // from one side to the other.
  const auto side_walk = [&](const Cut& c, double x, double from_y, double to_y) {
    OutlineWalk walk(false);
    walk.AddLine({x, f.cy + from_y * c.o}, {x, f.cy + to_y * c.o});
    return walk;
  };
  // One outer arc weighed against one side decides the share of the sides: k 10, side 5 and arc 15
  // give 2 scratches to the sides and 8 to the arcs, 4 on each.
  const double arc = EllipticArcLength(o.e.rx, o.e.ry, o.phi, std::numbers::pi - o.phi);
  const int on_sides = static_cast<int>(Trunc(k * side / (side + arc)));
  const int on_arcs = k - on_sides;
  int top = on_arcs / 2;
  // Random uneven radial scratches split the arcs between 40% and 60%: with 8 on the arcs, the
  // first arc takes 3 or 4.
  if ((style & kScratchRadial) != 0 && (style & sfEvenPlacement) == 0) {
    Randomize();
    top = std::clamp(Random(on_arcs), static_cast<int>(Trunc(on_arcs * 0.4)),
                     static_cast<int>(Trunc(on_arcs * 0.6)));
  }
  const int on_left = on_sides / 2;
  out.LengthRule(side_walk(o, f.cx - o.h, -1, 1), side_walk(i, f.cx - i.h, -1, 1), on_left);
  out.LengthRule(side_walk(o, f.cx + o.h, 1, -1), side_walk(i, f.cx + i.h, 1, -1),
                 on_sides - on_left);
  // The arcs span phi .. pi - phi and pi + phi .. 2 pi - phi, the curve between the straight
  // sides.
  out.AngleRule(o.e, i.e, Tenths(o.phi), Tenths(std::numbers::pi - o.phi), top);
  out.AngleRule(o.e, i.e, Tenths(std::numbers::pi + o.phi), Tenths(2 * std::numbers::pi - o.phi),
                on_arcs - top);
}

void PointedEllipseScratches(ScratchWriter& out, const ShapeFrame& f, BandInsets in,
                             ElementStyle style, double length, double opening, int k) {
  if (length < 0.1 || opening < 0.1) return EllipseScratches(out, f, in, k);
  struct Pointed {
    Ellipse e;
    PointedEnds ends;
    double psi;
  };
  const auto at = [&](double t) {
    const Ellipse e = EllipseAt(f, f.w / 2, f.h / 2, t);
    const PointedEnds ends = PointedEllipseEnds(f, t, length, opening);
    // psi is the ellipse angle at which the point's edges leave the curve, e off the centre line.
    return Pointed{e, ends, std::asin(ClampUnit(ends.e / e.ry))};
  };
  const Pointed o = at(in.outer), i = at(in.inner);
  const auto edges = [&](const Pointed& p) {
    OutlineWalk walk(false);
    // The two edges meet at the tip (xa, cy) and leave the ellipse at (xe, cy - e) and (xe, cy +
    // e).
    walk.AddLine({p.ends.xe, f.cy - p.ends.e}, {p.ends.xa, f.cy});
    walk.AddLine({p.ends.xa, f.cy}, {p.ends.xe, f.cy + p.ends.e});
    return walk;
  };
  const double arc =
      EllipticArcLength(o.e.rx, o.e.ry, std::numbers::pi + o.psi, std::numbers::pi - o.psi);
  const double edge = std::hypot(o.ends.e, o.ends.xe - o.ends.xa);
  // The curve takes scratches in proportion to its length against both edges together.
  int on_arc = static_cast<int>(Trunc(k * arc / (arc + 2 * edge)));
  int on_edges = k - on_arc;
  if ((style & kScratchRadial) != 0 && (style & sfEvenPlacement) == 0) {
    Randomize();
    // May give the edges one scratch when they have none, then moves up to half of theirs back to
    // the curve: 3 edge scratches and a draw of 0.7 move trunc(0.5 x 3) = 1.
    if (on_arc > 1 && on_edges == 0 && Random() > 0.5) {
      ++on_edges;
      --on_arc;
    }
    if (on_edges > 0) {
      const int moved = static_cast<int>(Trunc(std::min(Random(), 0.5) * on_edges));
      on_edges -= moved;
      on_arc += moved;
    }
  }
  out.LengthRule(edges(o), edges(i), on_edges);
  // The sweep pi + psi .. 3 pi - psi covers 2 pi - 2 psi, the whole curve except the 2 psi around
  // angle pi that the point replaces.
  out.AngleRule(o.e, i.e, Tenths(std::numbers::pi + o.psi), Tenths(3 * std::numbers::pi - o.psi),
                on_arc);
}

}  // namespace

double CrackInset(double lw, ElementStyle style) {
  return std::max(lw / 4, (style & kScratchRadial) != 0 ? 0.3 : 0.4);
}

bool BandScratchesFit(const ElementGeometry& g, ElementStyle style, int kind) {
  if (kind < ekEllipse || kind > ekPointedEllipse) return false;
  if (EdgePattern(style) != 0 || ScratchCount(style) <= 0) return false;
  const ShapeFrame f = FrameOf(g, kind);
  return f.w > 1 && f.h > 1 && f.lw >= 0.1;
}

bool BuildBandScratches(PointSpan points, const ElementGeometry& g, ElementStyle style, int kind) {
  if (kind < ekEllipse || kind > ekPointedEllipse || EdgePattern(style) != 0) return false;
  if (ShapeDataSize(style, kind) > static_cast<std::int64_t>(points.size())) return false;
  const int k = ScratchCount(style);
  const std::int64_t n = ShapePointCount(style, kind);
  // A K of 0 or below clears nothing, as fill_n with no positive count writes nothing.
  if (!BandScratchesFit(g, style, kind)) {
    // Nothing may be drawn from what an earlier build left in these slots.
    std::fill_n(points.begin() + n, 4 * k, TPoint{});
    return true;
  }
  const ShapeFrame f = FrameOf(g, kind);
  const double sw = g.Value(kGeoScratchWidth);
  const BandInsets in = ScratchInsets(f, sw, style);
  // One writer carries the slot counter across the rule calls, so the sides and arcs of one shape
  // fill consecutive blocks from n.
  ScratchWriter out(points, n, f, style, sw);
  switch (kind) {
    case ekEllipse:
      EllipseScratches(out, f, in, k);
      break;
    case ekRectangle:
      OctagonScratches(out, f, in, 0.0, k);
      break;
    case ekChamferRect:
      OctagonScratches(out, f, in, g.Value(kGeoParam12), k);
      break;
    case ekRoundRect: {
      const double r = g.Value(kGeoParam12);
      out.LengthRule(RoundedAt(f, in.outer, r), RoundedAt(f, in.inner, r), k);
      break;
    }
    case ekTriangle: {
      const int orientation = GetStyleWordField(kFieldShapeOption, style);
      out.LengthRule(PolygonWalk(TriangleCorners(f, orientation, in.outer)),
                     PolygonWalk(TriangleCorners(f, orientation, in.inner)), k);
      break;
    }
    case ekLozenge:
      out.LengthRule(PolygonWalk(InsetPolygon(DiamondCorners(f), in.outer)),
                     PolygonWalk(InsetPolygon(DiamondCorners(f), in.inner)), k);
      break;
    case ekClippedEllipse:
      ClippedEllipseScratches(out, f, in, style, g.Value(kGeoParam12), k);
      break;
    default:  // ekPointedEllipse
      PointedEllipseScratches(out, f, in, style, g.Value(kGeoParam12), g.Value(kGeoParam13), k);
      break;
  }
  return true;
}

// The controls lie on the line through the scratch's middle at angle phi + 90 degrees, at +c and
// -c. For phi = 0, c = 20 and a scratch from (0,0) to (100,0): c1 = (50, 20), c2 = (50, -20).
void ScratchControls(PointSpan points, std::int64_t i, double amplitude, bool may_swap) {
  const auto at = static_cast<std::size_t>(i);
  const TPoint p0 = points[at], p3 = points[at + 3];
  const double dx = static_cast<double>(p3.x) - p0.x, dy = static_cast<double>(p3.y) - p0.y;
  const double hx = dx / 2, hy = dy / 2;
  double c = amplitude;
  if (c == 0) {
    Randomize();
    c = std::hypot(dx, dy) / (Random(5) + 4);
  }
  const double phi = SegmentDirection(dx, dy);
  const double s = std::sin(phi), co = std::cos(phi);
  // A strip amplitude comes from the element box, which stored geometry can make huge.
  const auto offset = [](double v) { return ClampTerm(Trunc(v)); };
  TPoint c1{ClampCoordinate(p0.x + offset(hx - c * s)),
            ClampCoordinate(p0.y + offset(hy + c * co))};
  TPoint c2{ClampCoordinate(p0.x + offset(hx + c * s)),
            ClampCoordinate(p0.y + offset(hy - c * co))};
  if (may_swap && CoinHeads()) std::swap(c1, c2);
  points[at + 1] = c1;
  points[at + 2] = c2;
}

bool ScratchStrips(PointSpan points, std::int64_t first, ElementStyle style, double w, double h,
                   double cx, double cy) {
  const int k = ScratchCount(style);
  if (k < 1 || !RangeFits({first, 4 * static_cast<std::int64_t>(k)}, points.size())) return false;
  const double x0 = cx - w / 2, y0 = cy - h / 2;
  Randomize();
  const bool down = CoinHeads();  // strips from top to bottom, spread along the width
  const double l = (down ? w : h) + 1;
  const double m = Random(3) + 2;
  const double span = m * l / 2;
  // a and b are random places in [-l, span - l). After sorting, a becomes a - b, at most 0, so gap
  // spreads k + 1 intervals over l - a, which is at least l.
  double a = Random() * span - l;
  Randomize();
  double b = Random() * span - l;
  if (a > b) std::swap(a, b);
  a -= b;
  const double gap = (l - a) / (k + 1);
  // b becomes the first strip's end offset, from half a gap to one gap, and a its start offset
  // with the earlier difference added; a coin toss swaps the two.
  b = std::max(gap / 2, Random() * gap);
  a += b;
  if (CoinHeads()) std::swap(a, b);
  // The bow of every strip: a quarter of the smaller box side, no more than 8 gaps, turned to
  // twips with a random sign.
  double amplitude = static_cast<double>(MmToTwips(std::min(std::min(w, h) / 4, 8 * gap)));
  if (CoinHeads()) amplitude = -amplitude;
  const double q = CoinHeads() ? 0.35 : 0.55;
  const auto at = static_cast<std::size_t>(first);
  if (down) {
    points[at] = TwipsPoint(x0 + a, y0);
    points[at + 3] = TwipsPoint(x0 + b, y0 + h);
  } else {
    points[at] = TwipsPoint(x0, y0 + a);
    points[at + 3] = TwipsPoint(x0 + w, y0 + b);
  }
  // Only the first strip gets controls, unswapped; the copies below move all four points, so every
  // strip has the same bow.
  ScratchControls(points, first, amplitude, false);
  for (int i = 1; i < k; ++i) {
    Randomize();
    const bool regular = (style & sfEvenPlacement) != 0 || i == k - 1;
    // The last strip always lands i x gap from the first; free strips land between i - 1 + q and i
    // gaps: gap 2, i 3, q 0.35 and a draw of 0.2 give 4.7 instead of 6.
    const double shift = regular ? i * gap : (std::max(Random(), q) + i - 1) * gap;
    const std::int64_t d = ClampTerm(MmToTwips(shift));
    for (std::size_t p = 0; p < 4; ++p) {
      TPoint moved = points[at + p];
      if (down) {
        moved.x = ClampCoordinate(moved.x + d);
      } else {
        moved.y = ClampCoordinate(moved.y + d);
      }
      points[at + 4 * static_cast<std::size_t>(i) + p] = moved;
    }
  }
  return true;
}

}  // namespace tessaroxa::geometry

/*
 * Replaces the outline of an ellipse-family shape by a wave of K Bezier segments inside a band
 * along that outline, then writes the plain outline after it. BuildEdgePattern measures the band
 * with EdgeBandOf and splits K among the shape's sides or arcs with the segment-count functions.
 * It then drives a single WaveWriter through per-side wave routines. The writer stores three
 * points per segment (a start and two controls) from index n = ShapePointCount onward, and its
 * crest side carries over from one side to the next.
 */
#include "geometry/edge_patterns.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

#include "common/numeric.h"
#include "geometry/draw_helpers.h"
#include "geometry/element_kind.h"
#include "geometry/outline_walk.h"
#include "geometry/point_layout.h"
#include "geometry/random_source.h"
#include "geometry/scratches.h"
#include "geometry/shape_model.h"

namespace tessaroxa::geometry {

namespace {

constexpr double kSecondControl = 0.75;

// Keeps the band's half-axes positive; radial scratches run the other way, so their
// band's outer and inner ellipses change places.
EdgeBand SettledBand(EdgeBand band, ElementStyle style) {
  // A band thicker than the shape gives negative half-axes; these are lifted to 1e-10 so that
  // later divisions stay finite.
  band.ao = PositiveDivisor(band.ao);
  band.bo = PositiveDivisor(band.bo);
  band.ai = PositiveDivisor(band.ai);
  band.bi = PositiveDivisor(band.bi);
  if ((style & kScratchRadial) != 0) {
    std::swap(band.ao, band.ai);
    std::swap(band.bo, band.bi);
  }
  return band;
}

// Adds the remainder of a split one by one to the pieces after the first.
void SpreadRemainder(std::array<int, 4>& counts, int remainder) {
  // Pieces 1, 2, 3, 1, … each get one more segment, and piece 0 never does. Example: a remainder
  // of 2 on {2, 2, 2, 2} gives {2, 3, 3, 2}.
  for (int i = 0; i < remainder; ++i) ++counts[static_cast<std::size_t>(1 + i % 3)];
}

// A piece of the wave: where the base line and the crest line are at distance u from
// the piece's start.
using WaveAt = std::function<TPointF(double u, bool crest)>;

// Lays the segments piece by piece and keeps the side exchange of even placement
// going from one piece to the next.
class WaveWriter {
 public:
  WaveWriter(PointSpan points, std::int64_t first, double ratio, bool alternate)
      : points_(points), next_(first), ratio_(ratio), alternate_(alternate) {}

  // Each segment writes its start at j·step on the current side, then both controls at (j +
  // ratio)·step and (j + 0.75)·step on the other side, so the Bezier bulges across the band.
  // Without alternation on_crest_ stays false: every start lies on the base line and every bulge
  // on the crest. The side persists across Piece calls, so alternation runs on across corners.
  void Piece(int count, double step, const WaveAt& at) {
    for (int j = 0; j < count; ++j) {
      if (alternate_) on_crest_ = !on_crest_;
      Put(at(j * step, on_crest_));
      Put(at((j + ratio_) * step, !on_crest_));
      Put(at((j + kSecondControl) * step, !on_crest_));
    }
  }
  std::int64_t Next() const { return next_; }

 private:
  void Put(TPointF p) { points_[static_cast<std::size_t>(next_++)] = TwipsPoint(p.x, p.y); }

  PointSpan points_;
  std::int64_t next_;
  double ratio_;
  bool alternate_;
  bool on_crest_ = false;
};

// A straight run from `from` along the unit direction `dir`; the crest lies `crest`
// along `inward`.
WaveAt Straight(TPointF from, TPointF dir, TPointF inward, double crest) {
  // It captures by value, so the function stays valid after this call's arguments are gone.
  return [=](double u, bool on_crest) {
    const double c = on_crest ? crest : 0.0;
    return TPointF{from.x + dir.x * u + inward.x * c, from.y + dir.y * u + inward.y * c};
  };
}

TPointF Direction(TPointF from, TPointF to) {
  // Coincident points divide 0 by 1e-10 and give the zero vector instead of NaN.
  const double len = PositiveDivisor(std::hypot(to.x - from.x, to.y - from.y));
  return {(to.x - from.x) / len, (to.y - from.y) / len};
}

// The unit normal of a side that points to `inside`.
TPointF InwardNormal(TPointF from, TPointF to, TPointF inside) {
  const TPointF d = Direction(from, to);
  TPointF n{-d.y, d.x};
  // The direction is turned a quarter turn, then flipped when it points away from `inside`.
  if (n.x * (inside.x - from.x) + n.y * (inside.y - from.y) < 0) n = {-n.x, -n.y};
  return n;
}

void StraightPiece(WaveWriter& out, TPointF from, TPointF to, TPointF inside, double crest,
                   int count) {
  if (count <= 0) return;  // a side without segments stays straight
  const double len = std::hypot(to.x - from.x, to.y - from.y);
  out.Piece(count, len / count,
            Straight(from, Direction(from, to), InwardNormal(from, to, inside), crest));
}

// An elliptic run from angle `from` (radians, counter-clockwise on the page).
void EllipticPiece(WaveWriter& out, const ShapeFrame& f, const EdgeBand& band, double from,
                   double step, int count) {
  if (count <= 0) return;
  // Crest points lie on the band's inner ellipse and base points on the outer one (SettledBand
  // swaps these for radial scratches), so no crest offset is added here.
  out.Piece(count, step, [&f, band, from](double u, bool crest) {
    return crest ? EllipsePoint(f.cx, f.cy, band.ai, band.bi, from + u)
                 : EllipsePoint(f.cx, f.cy, band.ao, band.bo, from + u);
  });
}

void EllipseWave(WaveWriter& out, const ShapeFrame& f, const EdgeBand& band, int k) {
  EllipticPiece(out, f, band, 0.0, 2 * std::numbers::pi / k, k);
}

void RectangleWave(WaveWriter& out, const ShapeFrame& f, const EdgeBand& band, double crest,
                   int k) {
  // The sides run top, right, bottom, left, from corner to corner of the band's outer rectangle,
  // with the crest toward the centre.
  const std::array<int, 4> counts = RectangleSegmentCounts(band.ao, band.bo, k);
  const TPointF c{f.cx, f.cy};
  const TPointF tl{f.cx - band.ao, f.cy - band.bo}, tr{f.cx + band.ao, f.cy - band.bo};
  const TPointF br{f.cx + band.ao, f.cy + band.bo}, bl{f.cx - band.ao, f.cy + band.bo};
  StraightPiece(out, tl, tr, c, crest, counts[0]);
  StraightPiece(out, tr, br, c, crest, counts[1]);
  StraightPiece(out, br, bl, c, crest, counts[2]);
  StraightPiece(out, bl, tl, c, crest, counts[3]);
}

void WalkWave(WaveWriter& out, const OutlineWalk& walk, double crest, int k) {
  // The walk is cut into equal steps, and each crest point is moved `crest` along the walk's
  // inward normal at that place.
  out.Piece(k, walk.Length() / k, [&walk, crest](double u, bool on_crest) {
    const WalkPlace p = walk.At(u);
    const double c = on_crest ? crest : 0.0;
    return TPointF{p.at.x + p.inward.x * c, p.at.y + p.inward.y * c};
  });
}

void TriangleWave(WaveWriter& out, const ShapeFrame& f, int orientation, double inset, double crest,
                  int k) {
  const auto tri = TriangleAt(f, orientation, inset);
  // Orientations 0, 1 and 3 start at the first corner and the others at the second. Either way the
  // legs run start, apex, other, and the base closes back to start.
  const bool starts_at_second = orientation != 0 && orientation != 1 && orientation != 3;
  const TPointF start = starts_at_second ? tri[1] : tri[0];
  const TPointF other = starts_at_second ? tri[0] : tri[1];
  const TPointF apex = tri[2];
  const TPointF inside{(start.x + other.x + apex.x) / 3, (start.y + other.y + apex.y) / 3};
  const double base = std::hypot(other.x - start.x, other.y - start.y);
  const double height =
      std::hypot(apex.x - (start.x + other.x) / 2, apex.y - (start.y + other.y) / 2);
  // The legs are taken as equal, each the hypotenuse of half the base and the height.
  const double leg = std::sqrt(height * height + base * base / 4);
  const std::array<int, 2> counts = TriangleSegmentCounts(leg, base, k);
  if (counts[0] > 0) {
    OutlineWalk legs(false);
    legs.AddLine(start, apex);
    legs.AddLine(apex, other);
    const TPointF n1 = InwardNormal(start, apex, inside), n2 = InwardNormal(apex, other, inside);
    // Both legs form one walk of length 2·leg, which is why the leg count is even. The normal
    // switches to the second leg's once u passes leg.
    out.Piece(counts[0], 2 * leg / counts[0], [&legs, leg, n1, n2, crest](double u, bool c) {
      const TPointF p = legs.At(u).at;
      const TPointF n = u <= leg ? n1 : n2;
      const double a = c ? crest : 0.0;
      return TPointF{p.x + n.x * a, p.y + n.y * a};
    });
  }
  StraightPiece(out, other, start, inside, crest, counts[1]);
}

void LozengeWave(WaveWriter& out, const ShapeFrame& f, const EdgeBand& band, double crest, int k) {
  const std::array<int, 4> counts = LozengeSegmentCounts(k);
  const TPointF c{f.cx, f.cy};
  // The corners are left, top, right and bottom; side i runs from corner i to corner i + 1.
  const TPointF corners[] = {{f.cx - band.ao, f.cy},
                             {f.cx, f.cy - band.bo},
                             {f.cx + band.ao, f.cy},
                             {f.cx, f.cy + band.bo}};
  for (std::size_t i = 0; i < 4; ++i) {
    StraightPiece(out, corners[i], corners[(i + 1) % 4], c, crest, counts[i]);
  }
}

// The band of a lozenge is measured along the sides' normal.
EdgeBand LozengeBand(const ShapeFrame& f, double sw, double amplitude, ElementStyle style) {
  // a is the angle between a side and the vertical diagonal. Dividing a perpendicular distance by
  // cos a or by sin a gives the matching shift of a corner along x or along y.
  const double a = std::atan(f.w / f.h);
  const double m = (style & kScratchReachInner) != 0 ? (f.lw - amplitude) / 2 : sw / 2;
  // Only line_inset is kept from EdgeBandOf; the four half-axes are replaced below and then
  // settled again.
  EdgeBand band = EdgeBandOf(f.w, f.h, f.lw, sw, amplitude, style);
  if ((style & kScratchReachOuter) == 0) {
    band.ao = f.w / 2 - m / std::cos(a);
    band.bo = f.h / 2 - m / std::sin(a);
  } else {
    band.ao = f.w / 2 - (f.lw - m) / std::cos(a) + amplitude / std::cos(a);
    band.bo = f.h / 2 - (f.lw - m) / std::sin(a) + amplitude / std::sin(a);
  }
  band.ai = band.ao - amplitude / std::cos(a);
  band.bi = band.bo - amplitude / std::sin(a);
  return SettledBand(band, style);
}

void ClippedEllipseWave(WaveWriter& out, const ShapeFrame& f, const EdgeBand& band, double a0,
                        double crest, int k) {
  // a0 − ao is the band's inset from the full ellipse, so the clipping line moves in by the same
  // amount.
  const double h = f.w / 2 - (a0 - band.ao);
  // phi0 is where the band's outer ellipse meets that line, at half-height o. The arcs span phi0
  // to π − phi0, and their mirror image past π.
  const double phi0 = std::acos(ClampUnit(h / band.ao));
  const double o = band.bo * std::sin(phi0);
  const double arc = EllipticArcLength(band.ao, band.bo, phi0, std::numbers::pi - phi0);
  const std::array<int, 4> counts = ClippedEllipseSegmentCounts(arc, o, k);
  const double sweep = std::numbers::pi - 2 * phi0;
  if (counts[0] > 0) EllipticPiece(out, f, band, phi0, sweep / counts[0], counts[0]);
  StraightPiece(out, {f.cx - h, f.cy - o}, {f.cx - h, f.cy + o}, {f.cx, f.cy}, crest, counts[1]);
  if (counts[2] > 0)
    EllipticPiece(out, f, band, std::numbers::pi + phi0, sweep / counts[2], counts[2]);
  StraightPiece(out, {f.cx + h, f.cy + o}, {f.cx + h, f.cy - o}, {f.cx, f.cy}, crest, counts[3]);
}

void PointedEllipseWave(WaveWriter& out, const ShapeFrame& f, const EdgeBand& band, double length,
                        double opening, double crest, int k) {
  const PointedEnds ends = PointedEllipseEnds(f, f.w / 2 - band.ao, length, opening);
  const double phi = PointedHalfAngle(f, length, opening);
  // psi is the angle at which the band's outer ellipse reaches the half-height e of the edges. The
  // arc between the edges starts at π + psi and sweeps 2(π − psi).
  const double psi = std::asin(ClampUnit(ends.e / band.bo));
  const double edge = std::hypot(ends.e, ends.xe - ends.xa);
  const double arc =
      EllipticArcLength(band.ao, band.bo, std::numbers::pi + psi, std::numbers::pi - psi);
  const std::array<int, 2> counts = PointedEllipseSegmentCounts(edge, arc, k);
  const double c = std::cos(phi), s = std::sin(phi);
  // Each straight edge gets counts[0] segments: the first leaves (xa, cy) and the second runs back
  // toward it.
  if (counts[0] > 0) {
    out.Piece(counts[0], edge / counts[0], Straight({ends.xa, f.cy}, {c, s}, {s, -c}, crest));
  }
  if (counts[1] > 0) {
    EllipticPiece(out, f, band, std::numbers::pi + psi, 2 * (std::numbers::pi - psi) / counts[1],
                  counts[1]);
  }
  if (counts[0] > 0) {
    out.Piece(counts[0], edge / counts[0],
              Straight({ends.xe, f.cy - ends.e}, {-c, s}, {s, c}, crest));
  }
}

}  // namespace

bool InEdgeMode(ElementStyle style, int kind) {
  // The kinds are tested as the numeric range ekEllipse to ekPointedEllipse.
  return kind >= ekEllipse && kind <= ekPointedEllipse && EdgePattern(style) != 0 &&
         ScratchCount(style) >= kEdgeMinimumSegments;
}

double BulgeRatio(int pattern) {
  // Patterns 1, 3 and 4 later get both controls at this ratio, while pattern 2 keeps controls at
  // 0.25 and 0.75. Any other pattern reseeds and draws a new ratio on each call.
  switch (pattern) {
    case 1:
      return 0.5;
    case 2:
    case 3:
      return 0.25;
    case 4:
      return 0.75;
    default:
      Randomize();
      return Random();
  }
}

EdgeBand EdgeBandOf(double w, double h, double lw, double sw, double amplitude,
                    ElementStyle style) {
  // m is how far the band's outer line sits inside the box: centred in the line width lw under
  // kScratchReachInner, otherwise half a scratch width. Example with w = 1000, lw = 100, sw = 20
  // and amplitude = 30: the plain case gives m = 10, ao = 490, ai = 460 and line_inset = 100,
  // while reach-inner gives m = 35, ao = 465, ai = 435 and line_inset = 75.
  const double m = (style & kScratchReachInner) != 0 ? (lw - amplitude) / 2 : sw / 2;
  EdgeBand band;
  if ((style & kScratchReachOuter) == 0) {
    band.ao = w / 2 - m;
    band.bo = h / 2 - m;
    band.ai = band.ao - amplitude;
    band.bi = band.bo - amplitude;
    band.line_inset = lw - m + sw / 2;
  } else {
    band.ai = w / 2 - (lw - m);
    band.bi = h / 2 - (lw - m);
    band.ao = band.ai + amplitude;
    band.bo = band.bi + amplitude;
    band.line_inset = m - sw / 2;
  }
  return SettledBand(band, style);
}

std::array<int, 4> RectangleSegmentCounts(double ao, double bo, int k) {
  // Each horizontal side takes its share of the perimeter, and the vertical sides share the rest.
  // Example with ao = bo = 100 and K = 10: t1 = trunc(2000 / 800) = 2 and t2 = trunc(1600 / 600) =
  // 2, and the remainder of 2 gives {2, 3, 3, 2}.
  const int t1 = static_cast<int>(Trunc(2 * ao * k / PositiveDivisor(4 * ao + 4 * bo)));
  const int t2 = static_cast<int>(Trunc(2 * bo * (k - t1) / PositiveDivisor(2 * ao + 4 * bo)));
  std::array<int, 4> counts{t1, t2, t1, t2};
  SpreadRemainder(counts, k - 2 * t1 - 2 * t2);
  return counts;
}

std::array<int, 4> LozengeSegmentCounts(int k) {
  std::array<int, 4> counts{k / 4, k / 4, k / 4, k / 4};
  SpreadRemainder(counts, k % 4);
  return counts;
}

std::array<int, 4> ClippedEllipseSegmentCounts(double arc, double half_side, int k) {
  const double o = half_side;
  // Example with arc = 300, o = 50 and K = 12: c0 = trunc(3600 / 800) = 4 and c1 = trunc(800 /
  // 500) = 1, and the remainder of 2 gives {4, 2, 5, 1}.
  const int c0 = static_cast<int>(Trunc(k * arc / PositiveDivisor(2 * arc + 4 * o)));
  const int c1 = static_cast<int>(Trunc(2 * o * (k - c0) / PositiveDivisor(arc + 4 * o)));
  std::array<int, 4> counts{c0, c1, c0, c1};
  SpreadRemainder(counts, k - 2 * c0 - 2 * c1);
  return counts;
}

std::array<int, 2> TriangleSegmentCounts(double leg, double base, int k) {
  // Doubling a truncated share keeps the leg count even. Example with leg = base = 100 and K = 10:
  // trunc(1000 / 300) = 3, so 6 segments go to the legs and 4 to the base.
  const int legs = 2 * static_cast<int>(Trunc(k * leg / PositiveDivisor(2 * leg + base)));
  return {legs, k - legs};
}

std::array<int, 2> PointedEllipseSegmentCounts(double edge, double arc, int k) {
  const double x = k * edge / PositiveDivisor(2 * edge + arc);
  int ce = static_cast<int>(Trunc(x));
  int ca = k - 2 * ce;
  // The per-edge count is rounded up when its fraction exceeds a quarter, but only while the arc
  // keeps at least 4. Example with edge = 100, arc = 200 and K = 10: x = 2.5, so 2 and 6 become 3
  // and 4.
  if (x - ce > 0.25 && ca >= 6) {
    ++ce;
    ca -= 2;
  }
  return {ce, ca};
}

bool BuildEdgePattern(PointSpan points, const ElementGeometry& g, ElementStyle style, int kind) {
  if (!InEdgeMode(style, kind)) return false;
  if (ShapeDataSize(style, kind) > static_cast<std::int64_t>(points.size())) return false;
  const int k = ScratchCount(style);
  const int pattern = EdgePattern(style);
  const std::int64_t n = ShapePointCount(style, kind);
  const ShapeFrame f = FrameOf(g, kind);
  const double sw = g.Value(kGeoScratchWidth), amplitude = g.Value(kGeoParam11);
  // Radial scratches move crests outward on straight runs; elliptic runs get the same flip from
  // SettledBand's swap.
  const double crest = (style & kScratchRadial) != 0 ? -amplitude : amplitude;
  const int option = GetStyleWordField(kFieldShapeOption, style);
  const double p12 = g.Value(kGeoParam12), p13 = g.Value(kGeoParam13);

  WaveWriter out(points, n, BulgeRatio(pattern), (style & sfEvenPlacement) != 0);
  const EdgeBand band = EdgeBandOf(f.w, f.h, f.lw, sw, amplitude, style);
  // This is the inset of the band's outer line from the frame's side, used by the rounded,
  // chamfered and triangular outline builders.
  const double base_inset = f.w / 2 - band.ao;
  switch (kind) {
    case ekEllipse:
      EllipseWave(out, f, band, k);
      break;
    case ekRectangle:
      RectangleWave(out, f, band, crest, k);
      break;
    case ekRoundRect:
      WalkWave(out, RoundedAt(f, base_inset, p12), crest, k);
      break;
    case ekChamferRect:
      WalkWave(out, OctagonAt(f, base_inset, p12), crest, k);
      break;
    case ekTriangle:
      TriangleWave(out, f, option, base_inset, crest, k);
      break;
    case ekLozenge:
      LozengeWave(out, f, LozengeBand(f, sw, amplitude, style), crest, k);
      break;
    case ekClippedEllipse:
      // Below half a unit the clip is treated as absent, and a clip of the full height or more
      // leaves a rectangle.
      if (p12 < 0.5) {
        EllipseWave(out, f, band, k);
      } else if (p12 >= f.h) {
        RectangleWave(out, f, band, crest, k);
      } else {
        // p12 is the height of the straight sides. With sin φ = p12 / h, the ellipse with
        // half-axes a0 and h / 2 is w / 2 from the centre at angle φ and p12 / 2 above it, so a0 =
        // w / (2 cos φ).
        const double a0 = f.w / (2 * std::cos(std::asin(ClampUnit(p12 / f.h))));
        ClippedEllipseWave(out, f, EdgeBandOf(2 * a0, f.h, f.lw, sw, amplitude, style), a0, crest,
                           k);
      }
      break;
    default:  // ekPointedEllipse
      if (p12 < 0.1 || p13 < 0.1) {
        EllipseWave(out, f, band, k);
      } else {
        PointedEllipseWave(out, f, band, p12, p13, crest, k);
      }
      break;
  }
  // Every split above hands out exactly K segments; should one ever fall short, the
  // rest repeat the last start so that nothing stale is drawn.
  const std::int64_t wave_end = n + 3 * static_cast<std::int64_t>(k);
  for (std::int64_t i = out.Next(); i < wave_end; ++i) {
    points[static_cast<std::size_t>(i)] =
        points[static_cast<std::size_t>(std::max(n, out.Next() - 3))];
  }
  if (pattern == 1 || pattern == 3 || pattern == 4) {
    // For these patterns the second control is overwritten by the first, so both controls of each
    // segment coincide.
    for (std::int64_t j = 0; j < k; ++j) {
      points[static_cast<std::size_t>(n + 3 * j + 2)] =
          points[static_cast<std::size_t>(n + 3 * j + 1)];
    }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // The first four wave points are repeated after the last segment, so the final Bezier ends at
    // the wave's first start.
    points[static_cast<std::size_t>(wave_end) + i] = points[static_cast<std::size_t>(n) + i];
  }
  // The plain outline follows the wave from index n + 3K + 4, inset by line_inset.
  WriteOutlineAt(points, wave_end + 4, g, kind, option, band.line_inset);
  return true;
}

}  // namespace tessaroxa::geometry

/*
 * Builds outlines from straight lines and circular arcs, each stored with its length, so that a
 * place can be found by distance along the outline. At turns a distance into a segment and a
 * leftover distance, and OnSegment turns those into a point and the inward unit normal there.
 * Segments are walked in the order they were added, so they must be added end to start around the
 * shape. The free functions build inset octagon and rounded-box outlines from a frame, inset
 * polygon corners, and give ellipse points and arc lengths.
 */
#include "geometry/outline_walk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/draw_helpers.h"

namespace tessaroxa::geometry {

namespace {

// A quarter turn of v. For example, the direction (1, 0) along a top side becomes (0, 1) when
// clockwise, pointing down into a box walked clockwise.
TPointF Rotated(TPointF v, bool clockwise) {
  // On the page (y down), the right-hand side of a direction (dx, dy) is (-dy, dx).
  return clockwise ? TPointF{-v.y, v.x} : TPointF{v.y, -v.x};
}

}  // namespace

void OutlineWalk::AddLine(TPointF from, TPointF to) {
  Segment seg;
  seg.a = from;
  seg.b = to;
  seg.length = Distance(from, to);
  segments_.push_back(seg);
  length_ += seg.length;
}

void OutlineWalk::AddArc(TPointF centre, double radius, double from_degrees, double sweep_degrees) {
  Segment seg;
  seg.arc = true;
  seg.a = centre;
  // A negative radius becomes 0, giving a zero-length arc that sits at its centre.
  seg.radius = std::max(radius, 0.0);
  seg.from = from_degrees * std::numbers::pi / 180;
  // The sweep keeps its sign so the arc's direction survives, while the length uses its magnitude:
  // radius 2 with a sweep of -90 gives a length of about 3.14.
  seg.sweep = sweep_degrees * std::numbers::pi / 180;
  seg.length = seg.radius * std::fabs(seg.sweep);
  segments_.push_back(seg);
  length_ += seg.length;
}

void OutlineWalk::AddPolygon(const std::vector<TPointF>& corners) {
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // The modulo adds the closing side from the last corner back to the first. An empty list adds
    // nothing, and one corner adds a zero-length line.
    AddLine(corners[i], corners[(i + 1) % corners.size()]);
  }
}

WalkPlace OutlineWalk::OnSegment(const Segment& seg, double s) const {
  if (seg.arc) {
    // The angle moves in proportion to the distance covered. A zero-length arc stays at its start
    // angle.
    const double a = seg.from + (seg.length > 0 ? s / seg.length : 0.0) * seg.sweep;
    const TPointF radial{std::cos(a), std::sin(a)};
    const TPointF at{seg.a.x + radial.x * seg.radius, seg.a.y + radial.y * seg.radius};
    // The inside of a clockwise walk lies towards the centre of its clockwise arcs.
    const bool towards_centre = (seg.sweep >= 0) == clockwise_;
    // For a clockwise walk with a positive sweep, the inward normal is the radial direction
    // reversed.
    return {at, towards_centre ? TPointF{-radial.x, -radial.y} : radial};
  }
  const double f = seg.length > 0 ? s / seg.length : 0.0;
  const TPointF at{seg.a.x + (seg.b.x - seg.a.x) * f, seg.a.y + (seg.b.y - seg.a.y) * f};
  const double len = PositiveDivisor(seg.length);
  const TPointF dir{(seg.b.x - seg.a.x) / len, (seg.b.y - seg.a.y) / len};
  return {at, Rotated(dir, clockwise_)};
}

WalkPlace OutlineWalk::At(double s) const {
  if (segments_.empty()) return {};
  // On a closed walk fmod keeps the sign of s, so a negative distance is shifted up: with length
  // 10, s = -3 becomes 7. Open walks, and closed walks of zero length, clamp s to 0 .. length.
  if (closed_ && length_ > 0) {
    s = std::fmod(s, length_);
    if (s < 0) s += length_;
  } else {
    s = std::clamp(s, 0.0, length_);
  }
  for (const Segment& seg : segments_) {
    // A distance exactly at a joint belongs to the earlier segment: with lengths 4 and 6, s = 4
    // gives the end of the first.
    if (s <= seg.length) return OnSegment(seg, s);
    s -= seg.length;
  }
  // Reached when rounding in the subtractions leaves s just past the last segment; the result is
  // then that segment's end.
  return OnSegment(segments_.back(), segments_.back().length);
}

OutlineWalk OctagonWalk(double left, double top, double right, double bottom, double leg) {
  OutlineWalk walk(true);
  // The corners run clockwise on the page from the left end of the top side, matching the walk's
  // clockwise inside.
  walk.AddPolygon({{left + leg, top},
                   {right - leg, top},
                   {right, top + leg},
                   {right, bottom - leg},
                   {right - leg, bottom},
                   {left + leg, bottom},
                   {left, bottom - leg},
                   {left, top + leg}});
  return walk;
}

OutlineWalk RoundedBoxWalk(double left, double top, double right, double bottom, double radius) {
  const double r = std::max(radius, 0.0);
  OutlineWalk walk(true);
  walk.AddLine({left + r, top}, {right - r, top});
  // Each corner arc sweeps +90 degrees, clockwise on the page. This one runs from -90 (up) to 0
  // (right), joining the end of the top line to the start of the right line. With r = 0 the arcs
  // have zero length and the walk is the plain box.
  walk.AddArc({right - r, top + r}, r, -90, 90);
  walk.AddLine({right, top + r}, {right, bottom - r});
  walk.AddArc({right - r, bottom - r}, r, 0, 90);
  walk.AddLine({right - r, bottom}, {left + r, bottom});
  walk.AddArc({left + r, bottom - r}, r, 90, 90);
  walk.AddLine({left, bottom - r}, {left, top + r});
  walk.AddArc({left + r, top + r}, r, 180, 90);
  return walk;
}

OutlineWalk OctagonAt(const ShapeFrame& f, double t, double corner_cut) {
  const double leg = ChamferLeg(t, corner_cut);
  // Each side of the frame box moves in by t: cx 50, w 40 and t 2 give left 32 and right 68.
  return OctagonWalk(f.cx - f.w / 2 + t, f.cy - f.h / 2 + t, f.cx + f.w / 2 - t, f.cy + f.h / 2 - t,
                     leg);
}

OutlineWalk RoundedAt(const ShapeFrame& f, double t, double radius) {
  // The radius shrinks with the inset so the arcs stay concentric with the frame's corners: radius
  // 5 with t 2 gives 3, and any t beyond the radius gives square corners.
  return RoundedBoxWalk(f.cx - f.w / 2 + t, f.cy - f.h / 2 + t, f.cx + f.w / 2 - t,
                        f.cy + f.h / 2 - t, std::max(radius - t, 0.0));
}

std::vector<TPointF> InsetPolygon(const std::vector<TPointF>& corners, double t) {
  const std::size_t n = corners.size();
  if (n < 3) return corners;
  // Orientation from the signed area, so the inside is found whichever way the corners run.
  double area = 0;
  // The shoelace sum, twice the signed area; with y down a positive sum means the corners run
  // clockwise on the page.
  for (std::size_t i = 0; i < n; ++i) {
    const TPointF a = corners[i], b = corners[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  const bool clockwise_on_page = area > 0;  // y down turns the usual sign around
  struct Line {
    TPointF p, d;
  };
  std::vector<Line> lines(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TPointF a = corners[i], b = corners[(i + 1) % n];
    const double len = PositiveDivisor(Distance(a, b));
    const TPointF d{(b.x - a.x) / len, (b.y - a.y) / len};
    const TPointF in = Rotated(d, clockwise_on_page);
    // Each side's line is moved along its inward normal by t and keeps its direction.
    lines[i] = {{a.x + in.x * t, a.y + in.y * t}, d};
  }
  std::vector<TPointF> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Corner i lies where side i-1, which ends there, meets side i.
    const Line& l1 = lines[(i + n - 1) % n];
    const Line& l2 = lines[i];
    const double cross = l1.d.x * l2.d.y - l1.d.y * l2.d.x;
    // Parallel neighbouring sides, as from three collinear corners, have no crossing, so the
    // corner takes the moved start of side i.
    if (std::fabs(cross) < kMinDivisor) {
      out[i] = l2.p;
      continue;
    }
    // Solves l1.p + u l1.d = l2.p + v l2.d for u using 2D cross products.
    const double u = ((l2.p.x - l1.p.x) * l2.d.y - (l2.p.y - l1.p.y) * l2.d.x) / cross;
    out[i] = {l1.p.x + l1.d.x * u, l1.p.y + l1.d.y * u};
  }
  return out;
}

TPointF EllipsePoint(double cx, double cy, double rx, double ry, double radians) {
  // y is subtracted because the page's y points down, so growing angles turn counter-clockwise on
  // the page.
  return {cx + std::cos(radians) * rx, cy - std::sin(radians) * ry};
}

double EllipticArcLength(double rx, double ry, double from, double to) {
  // Passes full axes in twips, twice each semi-axis.
  return EllipticArcLengthMm(2 * MmToTwipsF(rx), 2 * MmToTwipsF(ry), from, to);
}

}  // namespace tessaroxa::geometry

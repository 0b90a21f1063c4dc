// Outlines walked by arc length: the straight and rounded runs along which scratches
// and edge waves are laid. Everything here is in millimetres on the page (y down).
#pragma once

#include <vector>

#include "geometry/points.h"
#include "geometry/shape_model.h"

namespace tessaroxa::geometry {

// A place on an outline and the unit normal pointing into the shape there.
struct WalkPlace {
  TPointF at;
  TPointF inward;
};

class OutlineWalk {
 public:
  // `closed` walks wrap around; open ones stop at their ends. `clockwise` tells on which
  // side the inside lies: on the right of the direction of travel on the page when set.
  explicit OutlineWalk(bool closed, bool clockwise = true)
      : closed_(closed), clockwise_(clockwise) {}

  void AddLine(TPointF from, TPointF to);
  // A circular arc around `centre` from `from_degrees` turning by `sweep_degrees`,
  // angles measured on the page (0 right, 90 down), so a positive sweep is clockwise.
  void AddArc(TPointF centre, double radius, double from_degrees, double sweep_degrees);
  // A closed polygon through the points in order.
  void AddPolygon(const std::vector<TPointF>& corners);

  double Length() const { return length_; }
  WalkPlace At(double s) const;

 private:
  struct Segment {
    bool arc = false;
    TPointF a, b;  // line ends, or the arc's centre in a
    double radius = 0, from = 0, sweep = 0;
    double length = 0;
  };
  WalkPlace OnSegment(const Segment& seg, double s) const;

  std::vector<Segment> segments_;
  double length_ = 0;
  bool closed_;
  bool clockwise_;
};

// The box (left, top, right, bottom) with its corners cut by `leg` (an octagon, the cut
// leg along each side), walked clockwise from the left end of the top side.
OutlineWalk OctagonWalk(double left, double top, double right, double bottom, double leg);

// The box with quarter-circle corners of `radius`, walked like the octagon.
OutlineWalk RoundedBoxWalk(double left, double top, double right, double bottom, double radius);

// The element box of a frame inset by t with its corners cut as an ekChamferRect of cut
// `corner_cut` at that inset (uncut for 0), or rounded with the radius max(radius - t, 0).
OutlineWalk OctagonAt(const ShapeFrame& f, double t, double corner_cut);
OutlineWalk RoundedAt(const ShapeFrame& f, double t, double radius);

// Moves every side of a convex polygon inward by t (negative: outward) and returns the
// corners where the moved sides meet, in the same order.
std::vector<TPointF> InsetPolygon(const std::vector<TPointF>& corners, double t);

// An ellipse around (cx, cy) with semi-axes rx, ry; angles in radians counter-clockwise
// on the page from the right: (cx + cos a x rx, cy - sin a x ry).
TPointF EllipsePoint(double cx, double cy, double rx, double ry, double radians);

// Length in millimetres of the arc of that ellipse from `from` counter-clockwise to `to`
// (radians), measured as the drawing helpers measure it.
double EllipticArcLength(double rx, double ry, double from, double to);

}  // namespace tessaroxa::geometry

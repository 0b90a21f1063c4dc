// A smooth curve through integer points: the control points of a uniform cubic B-spline
// that passes through the points, sampled into a list that the platform's Bezier drawing
// takes as it is (every sample serves as a Bezier point).
//
// Curve point at t in [0, 1]: u = t (n0 - 1) + s0 and P(t) = sum of Control[i] B(|i - u|)
// with B(d) = 2/3 - d^2 + d^3/2 for d < 1, (2 - d)^3 / 6 for 1 <= d < 2, 0 beyond.
#pragma once

#include <vector>

#include "geometry/points.h"

namespace tessaroxa::geometry {

class TBSpline {
 public:
  // Takes the points of the curve (the first Count points of the caller's list).
  explicit TBSpline(ConstPointSpan points);

  // A closed curve runs back to its start; a change drops the control points.
  void SetClosed(bool value);
  bool Closed() const { return closed_; }

  // A corner point enters the control points three times, so the curve passes through
  // it sharply.
  void SetCorner(int index, bool value);

  // Solve so that the curve passes through the points (true at creation); otherwise the
  // points are the control points.
  bool interpolate = true;
  // Derive the number of samples from the length of the point list (true at creation).
  bool auto_segments = true;

  // Computes the control points.
  void Calculate();

  // The curve point at t (0 <= t <= 1); needs Calculate.
  TPointF CurvePoint(double t) const;

  // The list Draw hands to the Bezier drawing: 3k + 1 integer points from the start to
  // the end of the curve, one sample per step of about Precision / 4 along the points.
  // Empty with fewer than 2 points.
  TPoints Samples(int precision);

  int Count() const { return static_cast<int>(points_.size()); }
  int ControlCount() const { return control_count_; }
  int Segments() const { return segments_; }
  bool Computed() const { return computed_; }
  // Indexes 0 .. ControlCount + 1; 0 and the last are the extrapolated end points.
  const TPointsF& Control() const { return control_; }

  // Samples of one curve at most; a longer list is the sign of unusable coordinates and
  // would only cost time.
  static constexpr int kMaxSegments = 1 << 16;

 private:
  // Closed with more than two points: the curve wraps around over its first points.
  bool Wraps() const { return closed_ && points_.size() > 2; }
  void EnterControlPoint(std::size_t index);
  void SolveThroughPoints();
  void Invalidate();
  int AutoSegmentCount(int precision) const;

  TPointsF points_;
  TPointsF control_;
  std::vector<bool> corners_;
  int segments_ = 100;
  bool computed_ = false;
  bool closed_ = false;
  int control_count_ = 0;
};

}  // namespace tessaroxa::geometry

#include "geometry/bspline.h"

#include <cmath>

namespace tessaroxa::geometry {

namespace {

// A wrapping curve repeats this many of its first points after the last one.
constexpr std::size_t kWrapPoints = 5;
// Points within this distance on both axes coincide.
constexpr double kSamePoint = 1e-5;

bool Coincide(const TPointF& a, const TPointF& b) {
  return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint;
}

double Basis(double d) {
  if (d < 1.0) return 2.0 / 3.0 - d * d + d * d * d / 2.0;
  if (d < 2.0) return (2.0 - d) * (2.0 - d) * (2.0 - d) / 6.0;
  return 0.0;
}

TPoint Rounded(const TPointF& p) { return {RoundCoordinate(p.x), RoundCoordinate(p.y)}; }

}  // namespace

TBSpline::TBSpline(ConstPointSpan points) {
  points_.reserve(points.size());
  for (const TPoint& p : points)
    points_.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  corners_.assign(points.size(), false);
}

void TBSpline::Invalidate() {
  computed_ = false;
  control_.clear();
  control_count_ = 0;
}

void TBSpline::SetClosed(bool value) {
  if (value == closed_) return;
  closed_ = value;
  Invalidate();
}

void TBSpline::SetCorner(int index, bool value) {
  if (index < 0 || index >= Count() || corners_[static_cast<std::size_t>(index)] == value) return;
  corners_[static_cast<std::size_t>(index)] = value;
  Invalidate();
}

void TBSpline::EnterControlPoint(std::size_t index) {
  const int times = corners_[index] ? 3 : 1;
  for (int i = 0; i < times; ++i) control_.push_back(points_[index]);
}

void TBSpline::Calculate() {
  if (points_.size() >= 2) {
    control_.assign(1, TPointF{});  // the start point, extrapolated below
    for (std::size_t i = 0; i < points_.size(); ++i) EnterControlPoint(i);
    if (Wraps()) {
      for (std::size_t i = 0; i < kWrapPoints; ++i) EnterControlPoint(i % points_.size());
    }
    control_count_ = static_cast<int>(control_.size()) - 1;
    control_.push_back(TPointF{});  // the end point, extrapolated below
    if (interpolate && control_count_ > 2) SolveThroughPoints();
  }
  computed_ = true;
  if (control_count_ > 1) {
    const auto n = static_cast<std::size_t>(control_count_);
    control_[0] = {2 * control_[1].x - control_[2].x, 2 * control_[1].y - control_[2].y};
    control_[n + 1] = {2 * control_[n].x - control_[n - 1].x,
                       2 * control_[n].y - control_[n - 1].y};
  }
}

// Solves M c = p for the control points 1 .. n. Row 1 and row n are unit rows (the
// curve starts and ends on the first and last point), every other row is
// (1/6, 2/3, 1/6) around its diagonal, and three coinciding control points get unit
// rows so the curve passes through that corner exactly. M is tridiagonal, so elimination
// without pivoting touches only the entry below and beside the diagonal: the same
// arithmetic as elimination over the full matrix, in O(n).
void TBSpline::SolveThroughPoints() {
  const auto n = static_cast<std::size_t>(control_count_);
  std::vector<bool> unit(n + 1, false);
  unit[1] = true;
  unit[n] = true;
  for (std::size_t j = 3; j + 2 <= n;) {
    if (Coincide(control_[j - 1], control_[j]) && Coincide(control_[j], control_[j + 1])) {
      unit[j - 1] = unit[j] = unit[j + 1] = true;
      j += 2;
    } else {
      ++j;
    }
  }

  std::vector<double> below(n + 1), diagonal(n + 1), beside(n + 1);
  for (std::size_t i = 1; i <= n; ++i) {
    below[i] = unit[i] ? 0.0 : 1.0 / 6.0;
    diagonal[i] = unit[i] ? 1.0 : 2.0 / 3.0;
    beside[i] = unit[i] ? 0.0 : 1.0 / 6.0;
  }
  for (std::size_t i = 2; i <= n; ++i) {
    const double factor = below[i] / diagonal[i - 1];
    diagonal[i] -= factor * beside[i - 1];
    control_[i].x -= factor * control_[i - 1].x;
    control_[i].y -= factor * control_[i - 1].y;
  }
  control_[n].x /= diagonal[n];
  control_[n].y /= diagonal[n];
  for (std::size_t i = n - 1; i >= 1; --i) {
    control_[i].x = (control_[i].x - beside[i] * control_[i + 1].x) / diagonal[i];
    control_[i].y = (control_[i].y - beside[i] * control_[i + 1].y) / diagonal[i];
  }
}

TPointF TBSpline::CurvePoint(double t) const {
  const bool wraps = Wraps();
  const double start = wraps ? 3.0 : 1.0;
  const double span = wraps ? control_count_ - 4.0 : control_count_;
  const double u = t * (span - 1.0) + start;
  // Only the control points within distance 2 of u carry weight; they are summed in
  // index order, as a sum over all of them would be.
  const auto last = static_cast<std::ptrdiff_t>(control_.size()) - 1;
  const auto base = static_cast<std::ptrdiff_t>(std::floor(u));
  TPointF point{};
  for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, base - 1);
       i <= std::min<std::ptrdiff_t>(last, base + 2); ++i) {
    const double w = Basis(std::fabs(static_cast<double>(i) - u));
    point.x += control_[static_cast<std::size_t>(i)].x * w;
    point.y += control_[static_cast<std::size_t>(i)].y * w;
  }
  return point;
}

int TBSpline::AutoSegmentCount(int precision) const {
  double length = 0.0;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    length += std::hypot(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y);
  }
  if (closed_) {
    length +=
        std::hypot(points_.front().x - points_.back().x, points_.front().y - points_.back().y);
  }
  const std::int64_t segments = Round(length * 4 / precision);
  if (segments < 1) return 1;
  return segments > kMaxSegments ? kMaxSegments : static_cast<int>(segments);
}

TPoints TBSpline::Samples(int precision) {
  if (points_.size() < 2) return {};
  if (!computed_) Calculate();
  const bool wraps = Wraps();
  TPoints samples{Rounded(wraps ? points_[2] : points_[0])};
  if (auto_segments) segments_ = AutoSegmentCount(precision);
  for (int b = 1; b < segments_; ++b) {
    const TPoint p = Rounded(CurvePoint(static_cast<double>(b) / segments_));
    if (p != samples.back()) samples.push_back(p);
  }
  samples.push_back(wraps ? samples.front() : Rounded(points_.back()));

  // A Bezier list has 3k + 1 points.
  switch (samples.size() % 3) {
    case 0:
      samples.push_back(samples.back());
      break;
    case 2:
      if (samples.size() == 2) {
        // Two samples would shrink to one point: keep the straight segment between them.
        samples = {samples[0], samples[0], samples[1], samples[1]};
      } else {
        samples[samples.size() - 2] = samples.back();
        samples.pop_back();
      }
      break;
    default:
      break;
  }
  return samples;
}

}  // namespace tessaroxa::geometry

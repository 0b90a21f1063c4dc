/*
 * Turns the guide points of a path text into the shape the text follows and flattens that shape
 * into a polyline. Points are first moved to twips with the element offset; GuideShapeOf then
 * picks a spline, Bezier control points or a polyline from the style bits; FlattenGuide cuts each
 * Bezier piece into chords, their number following the length of its control polygon.
 */
#include "geometry/text_guide.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "geometry/bspline.h"
#include "geometry/draw_helpers.h"

namespace tessaroxa::geometry {

namespace {

// Chords of a flattened piece are at most about this long (twips), within these counts.
constexpr double kChordLength = 20.0;
constexpr std::size_t kMinChords = 1;
constexpr std::size_t kMaxChords = 256;
// All pieces of a guide together; a spline of many samples gets fewer chords per piece.
constexpr std::size_t kMaxGuideChords = std::size_t{1} << 17;

// Bernstein form of the cubic: t = 0 gives p0, t = 1 gives p3.
TPointF Cubic(const TPoint& p0, const TPoint& p1, const TPoint& p2, const TPoint& p3, double t) {
  const double u = 1.0 - t;
  const double a = u * u * u;
  const double b = 3 * u * u * t;
  const double c = 3 * u * t * t;
  const double d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// The control polygon is never shorter than the curve, so a chord count taken from it errs toward
// more chords.
double Hull(const TPoint& p0, const TPoint& p1, const TPoint& p2, const TPoint& p3) {
  const auto d = [](const TPoint& a, const TPoint& b) {
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
  };
  return d(p0, p1) + d(p1, p2) + d(p2, p3);
}

}  // namespace

TPoints GuidePointsToTwips(ConstPointSpan path, const ElementGeometry& geometry) {
  // The offsets are converted and clamped once; each point's sum is clamped again.
  const std::int64_t ox = ClampTerm(MmToTwips(geometry.Value(kGeoOffsetX)));
  const std::int64_t oy = ClampTerm(MmToTwips(geometry.Value(kGeoOffsetY)));
  TPoints twips;
  twips.reserve(path.size());
  for (const TPoint& p : path) {
    const TPoint t = MicronsToTwips(p);
    twips.push_back({ClampCoordinate(t.x + ox), ClampCoordinate(t.y + oy)});
  }
  return twips;
}

GuideShape GuideShapeOf(ConstPointSpan points, ElementStyle style) {
  GuideShape shape;
  // The smooth bit wins over the Bezier bit; spline samples are drawn as Bezier points.
  if ((style & kGuideSmooth) != 0) {
    TBSpline spline(points);
    spline.SetClosed((style & kGuideClosed) != 0);
    shape.bezier = true;
    shape.points = spline.Samples(kGuideSplinePrecision);
    return shape;
  }
  shape.points.assign(points.begin(), points.end());
  const bool bezier = (style & kGuideBezier) != 0;
  // Closing: a Bezier shape overwrites its last point with the first so the count is kept, a
  // polyline appends the first.
  if ((style & kGuideClosed) != 0 && !shape.points.empty()) {
    if (bezier) {
      shape.points.back() = shape.points.front();
    } else {
      shape.points.push_back(shape.points.front());
    }
  }
  if (bezier) {
    const std::size_t n = shape.points.size();
    // Whole pieces only: 7 points keep 7, 5 or 6 keep 4, 3 points leave none.
    const std::size_t pieces = n / 3 - (n % 3 == 0 && n > 0 ? 1 : 0);
    shape.points.resize(pieces == 0 ? 0 : pieces * 3 + 1);
    shape.bezier = true;
  }
  return shape;
}

std::vector<TPointF> FlattenGuide(const GuideShape& shape) {
  std::vector<TPointF> line;
  const TPoints& p = shape.points;
  if (p.empty()) return line;
  line.push_back({static_cast<double>(p[0].x), static_cast<double>(p[0].y)});
  if (!shape.bezier) {
    for (std::size_t i = 1; i < p.size(); ++i) {
      line.push_back({static_cast<double>(p[i].x), static_cast<double>(p[i].y)});
    }
    return line;
  }
  const std::size_t pieces = (p.size() - 1) / 3;
  // At most 2^17 chords over all pieces, each piece between 1 and 256: 1000 pieces allow 131 each.
  const auto most = static_cast<double>(std::clamp<std::size_t>(
      kMaxGuideChords / std::max<std::size_t>(pieces, 1), kMinChords, kMaxChords));
  for (std::size_t i = 0; i + 3 < p.size(); i += 3) {
    const double hull = Hull(p[i], p[i + 1], p[i + 2], p[i + 3]);
    const int chords =
        static_cast<int>(std::clamp(std::ceil(hull / kChordLength), double{kMinChords}, most));
    // Starts at c = 1 because the piece's start is already in line as the previous end or the
    // first point.
    for (int c = 1; c <= chords; ++c) {
      line.push_back(Cubic(p[i], p[i + 1], p[i + 2], p[i + 3], static_cast<double>(c) / chords));
    }
  }
  return line;
}

}  // namespace tessaroxa::geometry

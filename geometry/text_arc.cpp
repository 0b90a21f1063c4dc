/*
 * Lays glyphs along an elliptic arc. ArcSpanOf turns the header's span and angle fields into start
 * and end angles centred a quarter turn below the angle field, or half a turn from there when
 * turned. FittedArcWalk sums the arc length step by step from the end, then puts each glyph at an
 * equal share of that length, shifted along the tangent by half its extent. ArcPolyline instead
 * samples the arc every degree, and the natural walk follows those samples.
 */
#include "geometry/text_arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/numeric.h"
#include "geometry/draw_helpers.h"
#include "geometry/text_angle.h"

namespace tessaroxa::geometry {

namespace {

constexpr double kTenthToRadian = std::numbers::pi / 1800.0;
// The polyline of the natural walk has a vertex every degree: its chords stay within a
// hundredth of a millimetre of any seal-sized ellipse.
constexpr std::int64_t kPolylineStep = 10;

// Tangent of the ellipse at t, per radian of increasing t, in page coordinates.
TPointF Tangent(const ArcEllipse& e, double t) {
  // This is the derivative of the point formula with respect to the angle in radians. Its length
  // times a tenth in radians is the arc length of one step.
  const double r = t * kTenthToRadian;
  return {-e.a * std::sin(r), -e.b * std::cos(r)};
}

// (-1800, 1800], the range of a move's angle.
std::int32_t HalfTurnRange(std::int32_t angle) {
  while (angle > 1800) angle -= 3600;
  while (angle <= -1800) angle += 3600;
  return angle;
}

}  // namespace

ArcSpan ArcSpanOf(std::int32_t span_field, std::int32_t angle_field, int anchor, bool turned) {
  // Example with a span of 1800, anchor 1 and not turned: s = 900 and move = 451. The arc then
  // runs from angle + 1799 to angle + 2699.
  std::int64_t s = span_field == 0 ? kFullTurnTenths : span_field;
  std::int64_t a = angle_field;
  if (anchor != 0) {
    s /= 2;
    const std::int64_t move = s / 2 + 1;
    if ((anchor == 1 && !turned) || (anchor == 2 && turned)) a -= move;
    if ((anchor == 2 && !turned) || (anchor == 1 && turned)) a += move;
  }
  // Spans beyond a full turn wrap. An exact full turn of either sign is kept and flagged as a full
  // circle.
  if (s > kFullTurnTenths || s < -kFullTurnTenths) s %= kFullTurnTenths;
  const std::int64_t centre = a + 2700 - (turned ? 1800 : 0);
  const std::int64_t half = Round(static_cast<double>(s) / 2.0);
  return {centre - half, centre + half, s == kFullTurnTenths || s == -kFullTurnTenths};
}

TPointF EllipsePoint(const ArcEllipse& e, double t) {
  const double r = t * kTenthToRadian;
  return {e.cx + e.a * std::cos(r), e.cy - e.b * std::sin(r)};
}

std::vector<PlacedGlyph> FittedArcWalk(const ArcEllipse& ellipse, const ArcSpan& span,
                                       std::span<const ArcGlyph> glyphs,
                                       const ArcWalkOptions& options) {
  std::vector<PlacedGlyph> placed;
  if (glyphs.empty()) return placed;
  const std::int64_t dir = span.start <= span.end ? -1 : 1;
  const std::int64_t steps = dir < 0 ? span.end - span.start : span.start - span.end;

  // walked[j]: the length from the arc's end to the point j steps back.
  std::vector<double> walked(static_cast<std::size_t>(steps) + 1, 0.0);
  // Each step adds the tangent length at the new angle times a tenth in radians. As a result
  // walked never decreases, which the lower_bound below depends on.
  for (std::int64_t j = 1; j <= steps; ++j) {
    const TPointF d = Tangent(ellipse, static_cast<double>(span.end + dir * j));
    walked[static_cast<std::size_t>(j)] =
        walked[static_cast<std::size_t>(j - 1)] + std::hypot(d.x, d.y) * kTenthToRadian;
  }
  const double total = walked.back();
  const std::size_t m = glyphs.size();
  // A full circle divides the length into m parts, because its ends meet and the last glyph must
  // not land on the first. An open arc uses m - 1 gaps from end to start: with 4 glyphs on a
  // length of 300 the targets are 0, 100, 200 and 300. One glyph takes the middle, pitch / 2.
  double pitch = total;
  if (span.full_circle) {
    pitch = total / static_cast<double>(m);
  } else if (m > 1) {
    pitch = total / static_cast<double>(m - 1);
  }

  placed.reserve(m);
  for (std::size_t i = 0; i < m; ++i) {
    const double target = m == 1 ? pitch / 2.0 : static_cast<double>(i) * pitch;
    // Rounding may leave the last target a hair beyond the arc: it then takes the end.
    const auto found = std::lower_bound(walked.begin(), walked.end(), target);
    const std::int64_t j = found == walked.end() ? steps : found - walked.begin();
    const double t = static_cast<double>(span.end + dir * j);

    const TPointF tangent = Tangent(ellipse, t);
    // Multiplying by dir turns the derivative into the direction of the walk, from the end towards
    // the start.
    const double walk_x = tangent.x * static_cast<double>(dir);
    const double walk_y = tangent.y * static_cast<double>(dir);
    const double length = std::hypot(walk_x, walk_y);
    const ArcGlyph& glyph = glyphs[i];
    TPointF at = EllipsePoint(ellipse, t);
    if (length > 0.0) {
      // Dividing by length makes the shift half the glyph's extent along the walk direction, or
      // against it when inside. A zero tangent leaves the point unmoved.
      const double shift = (options.inside ? -glyph.half_extent : glyph.half_extent) / length;
      at.x += walk_x * shift;
      at.y += walk_y * shift;
    }
    std::int32_t angle = MoveAngle(walk_x, walk_y, 0);
    // Text on the near side reads against the walk.
    if (!options.turned) angle = HalfTurnRange(angle + 1800);
    angle += glyph.angle_offset + 900 * options.rotation;

    PlacedGlyph g;
    g.anchor = {RoundCoordinate(at.x + glyph.offset.x), RoundCoordinate(at.y + glyph.offset.y)};
    g.angle = SnapGlyphAngle(angle);
    placed.push_back(g);
  }
  return placed;
}

std::vector<TPointF> ArcPolyline(const ArcEllipse& ellipse, const ArcSpan& span, bool turned,
                                 double inset) {
  ArcEllipse inner = ellipse;
  // The semi-axes are clamped at 0, so a large inset collapses the ellipse onto its centre instead
  // of turning it inside out.
  inner.a = std::max(0.0, ellipse.a - inset);
  inner.b = std::max(0.0, ellipse.b - inset);
  const std::int64_t from = turned ? span.end : span.start;
  const std::int64_t to = turned ? span.start : span.end;
  const std::int64_t dir = to >= from ? 1 : -1;
  std::vector<TPointF> points;
  // Vertices fall every kPolylineStep tenths strictly before `to`, and `to` is added last, so 0 to
  // 25 gives 0, 10, 20 and 25. An empty span gives a single point.
  for (std::int64_t t = from; dir * (to - t) > 0; t += dir * kPolylineStep) {
    points.push_back(EllipsePoint(inner, static_cast<double>(t)));
  }
  points.push_back(EllipsePoint(inner, static_cast<double>(to)));
  return points;
}

}  // namespace tessaroxa::geometry

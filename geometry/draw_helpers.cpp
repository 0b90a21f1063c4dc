/*
 * Unit conversions, saturating point sums, angles and the length of an elliptic arc, all computed
 * without a device context. Lengths arrive in millimetres and leave as twips or device pixels.
 * Each integer coordinate passes through RoundCoordinate or ClampCoordinate.
 */
#include "geometry/draw_helpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/numeric.h"

namespace tessaroxa::geometry {

namespace {

constexpr double kFullTurnRadians = 2.0 * std::numbers::pi;

// The arc is flattened here, not through the platform's path flattening, so that every
// platform measures the same length: callers split scratch counts by it, and a
// different flattening would move a scratch from one side to the other. A tenth of a
// degree per chord keeps the shortfall of the chords below two parts in a million.
constexpr int kChordsPerTurn = 3600;

}  // namespace

double MmToTwipsF(double mm) { return mm * kTwipsPerInch / kMmPerInch; }

std::int32_t MmToTwipsPositive(double mm) {
  // The negated test also sends NaN to 0, which a plain mm <= 0 would let through.
  if (!(mm > 0.0)) return 0;
  // Example: 0.001 mm is about 0.06 twips, which rounds to 0 and is raised to 1.
  return std::max<std::int32_t>(ClampCoordinate(MmToTwips(mm)), 1);
}

TPoint MicronsToTwips(TPoint microns) {
  return {ClampCoordinate(MmToTwips(microns.x / 1000.0)),
          ClampCoordinate(MmToTwips(microns.y / 1000.0))};
}

std::int32_t DeviceLength(double mm, double pixels_per_twip) {
  if (!(mm > 0.0)) return 0;
  // Example: 0.1 mm at 96 dpi (pixels_per_twip = 96 / 1440) is 5.67 twips, or 0.38 pixels, which
  // rounds to 0 and is raised to 1.
  const std::int32_t pixels = RoundCoordinate(MmToTwipsF(mm) * pixels_per_twip);
  return std::max<std::int32_t>(pixels, 1);
}

TPoint ScalePoint(TPoint p, double f) {
  return {RoundCoordinate(p.x * f), RoundCoordinate(p.y * f)};
}

TPoint AddPoint(TPoint a, TPoint b) {
  // Summing in 64 bits keeps the addition itself from overflowing before the clamp.
  return {ClampCoordinate(std::int64_t{a.x} + b.x), ClampCoordinate(std::int64_t{a.y} + b.y)};
}

TPoint AddOffset(TPoint p, std::int32_t dx, std::int32_t dy) { return AddPoint(p, {dx, dy}); }

TPoint AddOffsetF(TPoint p, double dx, double dy) {
  return {RoundCoordinate(p.x + dx), RoundCoordinate(p.y + dy)};
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

double Distance(TPoint a, TPoint b) { return Distance(a.x, a.y, b.x, b.y); }

double Distance(TPointF a, TPointF b) { return Distance(a.x, a.y, b.x, b.y); }

double SegmentDirection(double dx, double dy) {
  // atan2 would give −π/2 for an upward vertical, so this branch returns 3π/2 instead. A
  // zero-length segment gives π/2.
  if (dx == 0.0) return dy >= 0.0 ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
  return std::atan2(dy, dx);
}

double ClampUnit(double v) { return std::clamp(v, -1.0, 1.0); }

double PositiveDivisor(double v) { return v > kMinDivisor ? v : kMinDivisor; }

void SwapEachPair(std::initializer_list<std::pair<double*, double*>> pairs) {
  for (const auto& [a, b] : pairs) std::swap(*a, *b);
}

void AddToEach(std::initializer_list<std::pair<double*, double>> additions) {
  for (const auto& [target, value] : additions) *target += value;
}

double EllipticArcLengthMm(double width, double height, double start, double end) {
  const double a = std::fabs(width) / 2;
  const double b = std::fabs(height) / 2;
  // fmod keeps the sign of end − start, so a negative sweep is lifted by a full turn, and equal
  // angles give 0, which becomes the whole ellipse. Example: start = π and end = π/2 give fmod
  // −π/2, so the sweep is 3π/2.
  double sweep = std::fmod(end - start, kFullTurnRadians);
  if (sweep <= 0.0) sweep += kFullTurnRadians;
  // This runs after the sweep, so a NaN from fmod is caught as well; the tiny result keeps the
  // callers' divisions finite.
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(sweep) || !std::isfinite(start))
    return kMinDivisor;
  // Example: a half turn gives ceil(0.5 × 3600) = 1800 chords.
  const int chords = std::max(1, static_cast<int>(std::ceil(sweep / kFullTurnRadians * kChordsPerTurn)));
  double length = 0.0;
  double x = a * std::cos(start);
  // y is negated so that growing angles turn counterclockwise on the page.
  double y = -b * std::sin(start);
  for (int i = 1; i <= chords; ++i) {
    const double t = start + sweep * i / chords;
    const double nx = a * std::cos(t);
    const double ny = -b * std::sin(t);
    length += Distance(x, y, nx, ny);
    x = nx;
    y = ny;
  }
  // The chords are summed in twips; this factor turns the total into millimetres.
  return std::max(length * kMmPerInch / kTwipsPerInch, kMinDivisor);
}

}  // namespace tessaroxa::geometry

// Arithmetic shared by the shape and text drawing routines: unit conversions, point
// arithmetic, distances, angles and the length of an elliptic arc. Platform-free; the
// pens, brushes and origin alignment that need a device context are in draw_helpers_win.h.
//
// One way each: millimetres become twips through MmToTwips of common/numeric.h, as in the
// shape model (the point of two millimetre values is TwipsPoint of shape_model.h), so a
// shape and its decorations never round apart; integer min and max and the swaps of two
// values are std::min, std::max and std::swap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// Twips of a length in millimetres without rounding: mm x 1440 / 25.4.
double MmToTwipsF(double mm);

// Twips of a length that must not vanish: 0 for lengths not above 0, else at least 1.
std::int32_t MmToTwipsPositive(double mm);

// A point in 1/1000 mm as twips, each coordinate rounded on its own.
TPoint MicronsToTwips(TPoint microns);

// Outlines thinner than this many pixels are picked, and get a region, as if this wide.
inline constexpr int kMinPickWidth = 3;

// Device width of a length in millimetres at `pixels_per_twip` (resolution / 1440):
// round(twips x pixels_per_twip), never below 0, and 1 when a positive length rounds to 0,
// so that a thin line stays visible.
std::int32_t DeviceLength(double mm, double pixels_per_twip);

// (round(x x f), round(y x f)).
TPoint ScalePoint(TPoint p, double f);

// Coordinate-wise sums; coordinates beyond the 32-bit range saturate.
TPoint AddPoint(TPoint a, TPoint b);
TPoint AddOffset(TPoint p, std::int32_t dx, std::int32_t dy);
TPoint AddOffsetF(TPoint p, double dx, double dy);

double Distance(TPoint a, TPoint b);
double Distance(TPointF a, TPointF b);
double Distance(double x1, double y1, double x2, double y2);

// Direction of a segment (dx, dy) in radians, ArcTan2(dy, dx); a vertical segment gives
// pi / 2 downward-or-still (dy >= 0) and 3 pi / 2 upward, never a negative angle.
double SegmentDirection(double dx, double dy);

// Argument of an arc sine or cosine, kept inside [-1, 1] against rounding noise.
double ClampUnit(double v);

// A divisor that is never 0 nor negative: values not above 1e-10 become 1e-10.
double PositiveDivisor(double v);

inline constexpr double kMinDivisor = 1e-10;

// The elements' angles are kept in tenths of a degree.
inline constexpr std::int64_t kFullTurnTenths = 3600;

// Appends and returns the new length.
template <typename T>
std::size_t AppendItem(std::vector<T>& list, T item) {
  list.push_back(std::move(item));
  return list.size();
}

// Exchanges the two doubles of every pair: SwapEachPair({{&x0, &y0}, {&x1, &y1}}).
void SwapEachPair(std::initializer_list<std::pair<double*, double*>> pairs);

// Adds each value to its target: AddToEach({{&x, dx}, {&y, dy}}).
void AddToEach(std::initializer_list<std::pair<double*, double>> additions);

// True when the shape is only outlined (sfFilled clear).
inline bool NotFilled(ElementStyle style) { return (style & sfFilled) == 0; }

// Length in millimetres (at least 1e-10) of the arc of the ellipse inscribed in a box of
// `width` x `height` twips, running counterclockwise from angle `start` to angle `end`
// (radians, parametric: the point of angle t is (a cos t, -b sin t) from the centre).
// Equal angles give the whole ellipse.
double EllipticArcLengthMm(double width, double height, double start, double end);

}  // namespace tessaroxa::geometry

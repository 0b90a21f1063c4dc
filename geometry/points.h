// Points of an element's point buffer and the views the engine works through.
//
// The buffer belongs to the caller; the engine only ever sees it as a span of the
// caller's real length, so every index it computes can be checked against that length.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "common/numeric.h"

namespace tessaroxa::geometry {

// One point of a buffer: two signed 32-bit integers, x then y (8 bytes, the layout of
// the platform's POINT, so buffers pass to the drawing calls unchanged).
struct TPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};
static_assert(sizeof(TPoint) == 8);

// A point of two doubles, x then y.
struct TPointF {
  double x = 0.0;
  double y = 0.0;
};

// The growable array an owner keeps; the engine itself never resizes one.
using TPoints = std::vector<TPoint>;
using TPointsF = std::vector<TPointF>;
using PointSpan = std::span<TPoint>;
using ConstPointSpan = std::span<const TPoint>;

// A rounded value as a coordinate; values beyond the 32-bit range saturate.
inline std::int32_t ClampCoordinate(std::int64_t v) { return SaturateToInt32(v); }

// Rounds (halves to even) to a coordinate.
inline std::int32_t RoundCoordinate(double v) { return RoundToInt32(v); }

// A term of a coordinate sum. Stored values can be any double: the term is held far
// beyond any coordinate, so that a few of them added together cannot overflow and still
// saturate through ClampCoordinate.
inline std::int64_t ClampTerm(std::int64_t v) {
  constexpr std::int64_t kTermLimit = std::int64_t{1} << 60;
  return std::clamp(v, -kTermLimit, kTermLimit);
}

// ClampTerm of a value rounded halves to even.
inline std::int64_t RoundTerm(double v) { return ClampTerm(Round(v)); }

// A run of points inside a buffer: its first index and its length.
struct PointRange {
  std::int64_t first = 0;
  std::int64_t count = 0;
  friend bool operator==(const PointRange&, const PointRange&) = default;
};

// True when [first, first + count) lies inside a buffer of `length` points. Counts read
// from stored buffers can be anything, so negative values fail rather than wrap.
inline bool RangeFits(PointRange range, std::size_t length) {
  return range.first >= 0 && range.count >= 0 &&
         range.first <= static_cast<std::int64_t>(length) - range.count;
}

}  // namespace tessaroxa::geometry

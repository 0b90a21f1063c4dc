// Rounding and unit conversions shared by every subsystem.
//
// The engine and the job compiler depend on the exact rounding of these formulas:
// round() sends halves to the even neighbour, trunc() cuts toward zero, and the two
// are never exchanged. Each conversion evaluates its formula in the order written
// (for example mm * 1440 / 25.4, not mm * (1440 / 25.4)), since the other order can
// land on the other side of a half.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tessaroxa {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kPointsPerInch = 72.0;

namespace detail {
// Converting a double outside the range of int64_t is undefined behaviour; values
// from corrupt files or runaway arithmetic saturate instead, and NaN becomes 0.
inline std::int64_t SaturateToInt64(double integral) {
  if (std::isnan(integral)) return 0;
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (integral >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (integral < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(integral);
}
}  // namespace detail

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline std::int64_t Round(double x) {
  // std::nearbyint follows the rounding mode, which nothing in this system changes
  // from its default, round-to-nearest-even; std::round would send halves away from zero.
  return detail::SaturateToInt64(std::nearbyint(x));
}

// A 64-bit value held to the range of int32_t: coordinates, pixel sizes and counts that
// pass the platform's 32-bit interfaces saturate instead of wrapping.
inline std::int32_t SaturateToInt32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// Round() held to the range of int32_t.
inline std::int32_t RoundToInt32(double x) { return SaturateToInt32(Round(x)); }

// Integer part, toward zero (-1.7 -> -1).
inline std::int64_t Trunc(double x) { return detail::SaturateToInt64(std::trunc(x)); }

// |value|, in a type that holds the magnitude of the most negative value too.
inline std::int64_t Magnitude(std::int32_t value) { return value < 0 ? -std::int64_t{value} : value; }

// Millimetres to twips (1/1440 inch): round(mm * 1440 / 25.4).
inline std::int64_t MmToTwips(double mm) { return Round(mm * kTwipsPerInch / kMmPerInch); }

// Twips to device pixels at a resolution in dots per inch: round(twips * dpi / 1440).
inline std::int64_t TwipsToPixels(std::int64_t twips, double dpi) {
  return Round(static_cast<double>(twips) * dpi / kTwipsPerInch);
}

// Millimetres to device steps at a resolution in dots per inch: round(dpi * mm / 25.4).
inline std::int64_t MmToSteps(double mm, double dpi) { return Round(dpi * mm / kMmPerInch); }

// Millimetres to typographic points: round(mm * 72 / 25.4).
inline std::int64_t MmToPoints(double mm) { return Round(mm * kPointsPerInch / kMmPerInch); }

}  // namespace tessaroxa

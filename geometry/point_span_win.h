// Private to Shapecore: the caller's POINT arrays as the engine's point spans.
#pragma once

#include <windows.h>

#include <cstddef>

#include "geometry/points.h"

namespace tessaroxa::geometry {

static_assert(sizeof(POINT) == sizeof(TPoint) && offsetof(POINT, x) == offsetof(TPoint, x) &&
                  offsetof(POINT, y) == offsetof(TPoint, y),
              "a point buffer is handed to GDI unchanged");

// An array parameter: a pointer and its highest index; -1 or a null pointer is empty.
inline PointSpan PointsOf(POINT* points, int high) {
  if (points == nullptr || high < 0) return {};
  return {reinterpret_cast<TPoint*>(points), static_cast<std::size_t>(high) + 1};
}

inline ConstPointSpan PointsOf(const POINT* points, int high) {
  if (points == nullptr || high < 0) return {};
  return {reinterpret_cast<const TPoint*>(points), static_cast<std::size_t>(high) + 1};
}

inline const POINT* AsWinPoints(const TPoint* points) {
  return reinterpret_cast<const POINT*>(points);
}

}  // namespace tessaroxa::geometry

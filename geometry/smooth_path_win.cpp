/*
 * Draws a path as a smooth curve. The first Count points feed a TBSpline, whose samples are passed
 * as one PolyBezier run into the DC.
 */
#include "geometry/smooth_path_win.h"

#include "geometry/bspline.h"
#include "geometry/point_span_win.h"

namespace tessaroxa::geometry {

bool DrawSmoothPath(HDC dc, ConstPointSpan points, int count, bool closed, int precision) {
  if (count < 2 || static_cast<std::size_t>(count) > points.size()) return false;
  TBSpline spline(points.first(static_cast<std::size_t>(count)));
  spline.SetClosed(closed);
  const TPoints samples = spline.Samples(precision);
  return PolyBezier(dc, AsWinPoints(samples.data()), static_cast<DWORD>(samples.size())) != FALSE;
}

}  // namespace tessaroxa::geometry

// Private to Shapecore: the smooth curve of guide paths and smooth ekPath elements.
#pragma once

#include <windows.h>

#include "geometry/points.h"

namespace tessaroxa::geometry {

// Draws a cubic B-spline through the first Count points with PolyBezier into DC's
// current path or surface. Callers pass Precision 16. False, drawing nothing, with fewer
// than 2 points or a Count beyond the list.
bool DrawSmoothPath(HDC dc, ConstPointSpan points, int count, bool closed, int precision);

}  // namespace tessaroxa::geometry

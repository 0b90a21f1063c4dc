// The draw routines of the shape kinds, one entry for ShapeDraw to hand them to.
#pragma once

#include <windows.h>

namespace tessaroxa::geometry {

// Draw routine of the shape kinds 0-11 (ekEllipse .. ekRuleLines).
bool DrawShapeOfKind(HDC dc, double* geometry, int geometry_high, POINT* points, int points_high,
                     const COLORREF* colors, int colors_high, HBITMAP pattern, HRGN* rgn,
                     DWORD* style, int kind);

}  // namespace tessaroxa::geometry

// Private to Shapecore: drawing the scratches and the edge pattern of a shape.
#pragma once

#include <windows.h>

#include <cstdint>

#include "geometry/element_style.h"
#include "geometry/points.h"
#include "geometry/shape_ink_win.h"

namespace tessaroxa::geometry {

// Draws K scratches (K from the style word) from device point `first`, four points
// each, in `colour` with a pen of the device width of `sw` mm at `scale` pixels per twip,
// clipped to `clip` (a copy aligned to the DC) when one is given. Nothing unless enabled
// with K, scale and sw above 0, or when the scratches do not lie in the buffer. The DC's
// clip region, pen and position are the caller's again afterwards.
void DrawScratches(HDC dc, bool enabled, ConstPointSpan device, HRGN clip, COLORREF colour,
                   ElementStyle style, std::int64_t first, double scale, double sw);

// Draws the edge wave from device point 0 and, unless the style leaves it out, the band
// line from device point 3K + 4, as one band (stroked, and filled unless bit 0x80).
void DrawEdge(const ShapeInk& ink);

}  // namespace tessaroxa::geometry

// Private to Shapecore: the border of a shape, filled between its outer and inner edge
// or stroked along its centre line.
#pragma once

#include "geometry/shape_ink_win.h"

namespace tessaroxa::geometry {

// Outer edge at device index o as a hairline, inner edge at i filled with the ink.
void FilledBorder(const ShapeInk& ink, std::int64_t o, std::int64_t i);

// The centre line at device index c with a pen as wide as the line, with the kind's own
// forms (thin-corner rectangles, stars, arcs).
void StrokedBorder(const ShapeInk& ink, std::int64_t c);

// The outline of the kind with the DC's pen and brush; the clipped and pointed ellipses
// go through a path, filled when asked.
void DrawKindOutline(const ShapeInk& ink, std::int64_t j, int kind, bool fill);

}  // namespace tessaroxa::geometry

// The scratch strips of a picture element, as the picture route asks for them. The strips
// lie in picture coordinates and are drawn into the picture itself, once, so that they
// stay with it.
#pragma once

#include <windows.h>

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// Builds the strips again after the picture box changed (or style bit 0x40 asked).
void BuildPictureScratches(PointSpan points, const ElementGeometry& g, ElementStyle style);

// Draws the strips into `picture` in `color`.
void DrawPictureScratches(HBITMAP picture, ConstPointSpan points, const ElementGeometry& g,
                          ElementStyle style, COLORREF color);

}  // namespace tessaroxa::geometry

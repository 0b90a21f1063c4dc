// Private to Shapecore: drawing the hover and editing feedback of elements.
#pragma once

#include <windows.h>

#include "geometry/activation.h"
#include "geometry/element_geometry.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// The XOR highlight of a shape: a dashed frame around a picture's rectangular region, the
// region itself filled for every other shape. Drawing it twice restores the surface.
// Nothing without a DC or a region.
void PaintActivationHighlight(HDC dc, HRGN rgn, int kind);

// Draws what ActivateElement or StatusFeedback asked for.
void DrawFeedback(HDC dc, Feedback feedback, const ElementGeometry& geometry, ConstPointSpan points,
                  ElementStyle style, HRGN rgn, int kind);

}  // namespace tessaroxa::geometry

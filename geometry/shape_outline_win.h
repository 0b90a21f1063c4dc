// Private to Shapecore: the device outline of each shape kind and the outline regions
// built from it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// Fill mode winding, miter limit 3.75 and arcs counter-clockwise: the state every
// outline is drawn in.
void PrepareOutlineDC(HDC dc);

// Points one outline of a kind reads from its first device index (kinds 0-9).
int OutlineSpan(int kind);

// Draws the outline of a kind from device index j with the DC's pen and brush, or into
// its path between BeginPath and EndPath. False when the outline does not lie in the
// buffer or the kind has none.
bool OutlinePath(HDC dc, ConstPointSpan device, std::int64_t j, int kind, ElementStyle style);

// Ends an open path on `dc` and turns it into a region offset by the logical origin of
// `target` (when given). `widen_pen` (optional) widens the path first.
HRGN PathToAlignedRegion(HDC dc, HDC target, HPEN widen_pen);

// Ends an open path on a memory DC of `target` and turns it into an element's region,
// in the element's own device pixels whatever the origin of the DC it is drawn on: the
// seal hit-tests it and draws its feedback in those. The page draws a seal with the
// viewport at the seal's corner, and a region offset by that origin would lie the
// seal's place on the page away from the element's ink.
HRGN PathToElementRegion(HDC dc, HPEN widen_pen);

// The outline region of a shape of kinds 0-9 and 11 from its device points; null when
// the platform refuses it. `target` is the DC the element is drawn on (may be null).
HRGN BuildOutlineRegion(HDC target, const ElementGeometry& g, ConstPointSpan device,
                        ElementStyle style, int kind);

}  // namespace tessaroxa::geometry

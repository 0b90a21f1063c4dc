// What the drawing entry point decides before it draws: whether an element needs the
// device context at all, where its box lies in device pixels, and whether a picture
// element can be drawn.
#pragma once

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/shape_bounds.h"

namespace tessaroxa::geometry {

// The element box on the drawing surface in device pixels: the element centre
// (G[1] + G[3] / 2 + G[5], G[2] + G[4] / 2 + G[6]) minus and plus half its size
// (G[7] / 2, G[8] / 2), each corner in twips (TwipsPoint) and then scaled by G[0] / 1440.
BoundsRect ElementDeviceBox(const ElementGeometry& g);

// True when the element is drawn whatever the DC's clip says: in print mode, for ekPath,
// and while sfRebuild or sfDeviceStale is pending, so that its geometry is brought up
// to date.
bool DrawnWithoutClipTest(ElementStyle style, int kind);

// A picture element needs a picture, a seal above 0.1 mm in width and height and a
// resolution above 10 dpi.
bool PictureElementDrawable(const ElementGeometry& g, bool has_picture);

}  // namespace tessaroxa::geometry

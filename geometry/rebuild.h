// The rebuild protocol. Setters only mark the style word; the next drawing call does the
// work: sfRebuild rebuilds the model points from the geometry doubles (and then the
// device data), sfDeviceStale recomputes the device points and the outline region from
// the model points, for example after a change of resolution or of print mode.
#pragma once

#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// Start of every builder: true when the model is to be rebuilt, in which case
// sfRebuild is cleared and sfDeviceStale set.
bool BeginRebuild(ElementStyle& style);

// Start of every device update: true when the device data is to be recomputed, in which
// case sfDeviceStale is cleared (the caller then drops the outline region).
bool BeginDeviceUpdate(ElementStyle& style);

// A twips point on a device of `dpi` dots per inch: each coordinate round(v x dpi / 1440).
TPoint TwipsToDevice(TPoint twips, double dpi);

// The device half of a shape buffer from its model half: the C model points to 0 .. C-1
// and the reference point 2C+1 to 2C (not for ekImage, which keeps none). ekPath, whose
// model is its path points in 1/1000 mm, converts them with its own geometry. False,
// writing nothing, when the buffer is shorter than its layout or the kind is ekPath.
bool ScaleShapeToDevice(PointSpan points, ElementStyle style, int kind, double dpi);

}  // namespace tessaroxa::geometry

// The whole model of a shape: its outlines (shape_model.h) and, in the same rebuild,
// the marks laid over them: band scratches or an edge wave for kinds 0-7, scratch
// strips for stars.
#pragma once

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// BuildShapeModel, then the kind's scratches or edge pattern when it rebuilt. Same
// result as BuildShapeModel.
bool BuildShapeWithMarks(PointSpan points, const ElementGeometry& g, ElementStyle& style, int kind);

}  // namespace tessaroxa::geometry

/*
 * Rebuilds a shape's outlines and then, in the same buffer, lays its marks over them.
 */
#include "geometry/shape_marks.h"

#include "geometry/edge_patterns.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/scratches.h"
#include "geometry/shape_model.h"

namespace tessaroxa::geometry {

bool BuildShapeWithMarks(PointSpan points, const ElementGeometry& g, ElementStyle& style,
                         int kind) {
  // Marks are written only when BuildShapeModel ran, so a call without sfRebuild or with a short
  // buffer changes nothing.
  if (!BuildShapeModel(points, g, style, kind)) return false;
  if (kind == ekStar) {
    const ShapeFrame f = FrameOf(g, kind);
    ScratchStrips(points, ShapePointCount(style, kind), style, f.w, f.h, f.cx, f.cy);
  } else if (InEdgeMode(style, kind)) {
    BuildEdgePattern(points, g, style, kind);
  } else if (EdgePattern(style) == 0) {
    BuildBandScratches(points, g, style, kind);
  }
  return true;
}

}  // namespace tessaroxa::geometry

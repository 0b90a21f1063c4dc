// The guide path of a path text: its points turned into the shape the text follows (a
// spline through them, Bezier control points or a polyline, closed or open), and that
// shape flattened into the polyline the walk runs along.
#pragma once

#include <span>
#include <vector>

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// Style bits of the guide path of ekPathText.
inline constexpr ElementStyle kGuideSmooth = 0x10;
inline constexpr ElementStyle kGuideClosed = 0x20;
inline constexpr ElementStyle kGuideBezier = 0x800;

// Precision of the spline through the guide points.
inline constexpr int kGuideSplinePrecision = 16;

struct GuideShape {
  bool bezier = false;  // points are cubic Bezier points (3k + 1), else a polyline
  TPoints points;
};

// The guide points in twips: each point (1/1000 mm from the element offset) converted and
// moved by the element offset [5], [6] in twips.
TPoints GuidePointsToTwips(ConstPointSpan path, const ElementGeometry& geometry);

// The shape the guide points describe under the style's guide bits.
GuideShape GuideShapeOf(ConstPointSpan points, ElementStyle style);

// The shape as a polyline; cubic pieces are cut into chords short enough to follow them.
std::vector<TPointF> FlattenGuide(const GuideShape& shape);

}  // namespace tessaroxa::geometry

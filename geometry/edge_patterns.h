// Edge patterns: a border band whose one side is a wave of K segments (scalloped,
// zigzag or irregular) and whose other side, the band line, is a straight copy of the
// kind's outline. Kinds 0-7 are in edge mode when the style's edge pattern E is not 0
// and the scratch count K is at least 8; the count then gives the wave's segments.
//
// Model points: three per segment j at n + 3j (start, first control, second control;
// a segment ends where the next one starts), then the first four again at n + 3K so
// the wave closes, then the band line at n + 3K + 4.
#pragma once

#include <array>

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

inline constexpr int kEdgeMinimumSegments = 8;

// E <> 0 and K >= 8 on a kind that has an edge form (0-7).
bool InEdgeMode(ElementStyle style, int kind);

// Where the controls of a segment sit along it: 0.5 for E = 1, 0.25 for E = 2 and 3,
// 0.75 for E = 4; a random value for E = 5-7 (the source is reseeded first).
double BulgeRatio(int pattern);

// The wave's base line (half sizes ao, bo) and crest line (ai, bi), and the inset of
// the band line, for an outline of w x h millimetres.
struct EdgeBand {
  double ao = 0, bo = 0, ai = 0, bi = 0;
  double line_inset = 0;
};
EdgeBand EdgeBandOf(double w, double h, double lw, double sw, double amplitude, ElementStyle style);

// Segments per side, top, right, bottom and left, of a rectangle whose base line has
// the half sizes ao, bo; the remainder goes to the sides after the top.
std::array<int, 4> RectangleSegmentCounts(double ao, double bo, int k);

// Segments per side of a lozenge, from its left corner clockwise.
std::array<int, 4> LozengeSegmentCounts(int k);

// Segments of a clipped ellipse: top arc, left side, bottom arc, right side, for an arc
// of length `arc` and straight sides 2 x `half_side` long.
std::array<int, 4> ClippedEllipseSegmentCounts(double arc, double half_side, int k);

// Segments of a triangle: both legs together (even) and the base.
std::array<int, 2> TriangleSegmentCounts(double leg, double base, int k);

// Segments of a pointed ellipse: each straight edge, and the arc.
std::array<int, 2> PointedEllipseSegmentCounts(double edge, double arc, int k);

// Writes the wave and the band line of a shape in edge mode. False, writing nothing,
// when the shape is not in edge mode or the buffer is too short.
bool BuildEdgePattern(PointSpan points, const ElementGeometry& g, ElementStyle style, int kind);

}  // namespace tessaroxa::geometry

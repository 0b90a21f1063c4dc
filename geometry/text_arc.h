// Text on an elliptic arc: the span of the arc, the fitted walk that spreads the glyphs
// over it, and the polyline along which natural spacing walks. Angles t are tenths of a
// degree; the ellipse point at t is (cx + a cos t, cy - b sin t), so t grows
// counterclockwise on the page.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/points.h"
#include "geometry/text_walk.h"

namespace tessaroxa::geometry {

struct ArcEllipse {
  double cx = 0.0;  // centre, twips
  double cy = 0.0;
  double a = 0.0;  // semi-axes, twips
  double b = 0.0;
};

// The arc runs from start to end (tenths of a degree).
struct ArcSpan {
  std::int64_t start = 0;
  std::int64_t end = 0;
  bool full_circle = false;
};

// From the span and angle fields (header point 3), the arc anchor field and whether the
// text runs on the other side (style bit 0). A span of 0 is the whole ellipse; an anchored
// arc is half as wide and moved so that one end stays at the angle.
ArcSpan ArcSpanOf(std::int32_t span, std::int32_t angle, int anchor, bool turned);

TPointF EllipsePoint(const ArcEllipse& ellipse, double t);

// One glyph of the fitted walk, in walking order.
struct ArcGlyph {
  double half_extent = 0.0;  // half the width (upright) or height (sideways)
  TPoint offset;             // position offset in twips
  std::int32_t angle_offset = 0;
};

struct ArcWalkOptions {
  bool turned = false;  // style bit 0
  bool inside = false;  // anchors move forward instead of backward along the tangent
  int rotation = 0;
};

// Spreads the glyphs over the arc by length, walking from its end towards its start in
// steps of a tenth of a degree. Each glyph's angle is the tangent in the direction its
// text reads, the same convention as the path walk, so fitted and natural text agree.
std::vector<PlacedGlyph> FittedArcWalk(const ArcEllipse& ellipse, const ArcSpan& span,
                                       std::span<const ArcGlyph> glyphs,
                                       const ArcWalkOptions& options);

// The arc as a polyline for the natural walk: from start to end counterclockwise, or
// from end to start clockwise when turned, on the ellipse with both semi-axes reduced by
// the inset.
std::vector<TPointF> ArcPolyline(const ArcEllipse& ellipse, const ArcSpan& span, bool turned,
                                 double inset);

}  // namespace tessaroxa::geometry

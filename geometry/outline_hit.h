// Whether a click falls on the ink of a shape (kinds 0-9), worked out from its device
// points. The platform's path widening and region conversion, from which the shape's
// region is made, give bands that miss the drawn line by several pixels at large zooms
// here, so a click on the line would not pick the shape.
#pragma once

#include <optional>

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// How far beside the drawn ink, in pixels, a click still picks it: a pixel's centre
// against the ideal line, and a hand that is not exact.
inline constexpr double kPickTolerance = 1.5;

// Where a shape's ink lies, in device pixels: the band between an outer and an inner
// edge (kinds 0-7, whose line the model lays out as both edges), or a pen's band round
// the outline it follows (stars and arcs).
struct InkOutline {
  TPointsF points;        // the outline the pen follows, or the outer edge of the band
  TPointsF inner;         // the inner edge of the band; empty for a pen's outline
  bool closed = false;    // the last point joins the first
  bool filled = false;    // the inside is ink too (a filled star, pie or chord)
  double penWidth = 0.0;  // the line's width: the pen's band round `points` without an inner edge
};

// The ink of a shape of kinds 0-9 from its point buffer; nothing for another kind or a
// buffer too short for the kind.
std::optional<InkOutline> ShapeInkOutline(const ElementGeometry& g, ConstPointSpan device,
                                          ElementStyle style, int kind);

// Whether `p` lies in the band or within half the pen width of the outline, or inside a
// filled closed one, allowing `tolerance` beside every edge; a band narrower than the
// least pickable width is hit across that width.
bool InkOutlineHit(const InkOutline& outline, TPointF p, double tolerance);

}  // namespace tessaroxa::geometry

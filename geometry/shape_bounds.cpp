/*
 * Computes a shape's box relative to its seal in device pixels. Each term is rounded on its own at
 * pixels per millimetre, then the terms are summed and clamped.
 */
#include "geometry/shape_bounds.h"

#include "common/numeric.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

BoundsRect ShapeBounds(const ElementGeometry& g) {
  // s is pixels per millimetre. At 254 dpi s = 10, so a 50 mm seal, a 20 mm width and a 3 mm
  // offset give left = 250 - 100 + 30 = 180.
  const double s = g.Value(kGeoResolution) / kMmPerInch;
  const std::int64_t cx = RoundTerm(g.Value(kGeoSealWidth) * s / 2);
  const std::int64_t cy = RoundTerm(g.Value(kGeoSealHeight) * s / 2);
  const std::int64_t ox = RoundTerm(g.Value(kGeoOffsetX) * s);
  const std::int64_t oy = RoundTerm(g.Value(kGeoOffsetY) * s);
  const std::int64_t hw = RoundTerm(g.Value(kGeoWidth) * s / 2);
  const std::int64_t hh = RoundTerm(g.Value(kGeoHeight) * s / 2);
  return {ClampCoordinate(cx - hw + ox), ClampCoordinate(cy - hh + oy),
          ClampCoordinate(cx + hw + ox), ClampCoordinate(cy + hh + oy)};
}

}  // namespace tessaroxa::geometry

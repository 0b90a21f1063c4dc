/*
 * Steps the rebuild flags of the style word and converts a shape buffer's model points, in twips,
 * into device points, each coordinate rounded and clamped.
 */
#include "geometry/rebuild.h"

#include "common/numeric.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"

namespace tessaroxa::geometry {

bool BeginRebuild(ElementStyle& style) {
  if ((style & sfRebuild) == 0) return false;
  // Setting sfDeviceStale here makes the next BeginDeviceUpdate report true after every rebuild.
  style = (style & ~sfRebuild) | sfDeviceStale;
  return true;
}

bool BeginDeviceUpdate(ElementStyle& style) {
  if ((style & sfDeviceStale) == 0) return false;
  style &= ~sfDeviceStale;
  return true;
}

TPoint TwipsToDevice(TPoint twips, double dpi) {
  return {ClampCoordinate(TwipsToPixels(twips.x, dpi)),
          ClampCoordinate(TwipsToPixels(twips.y, dpi))};
}

bool ScaleShapeToDevice(PointSpan points, ElementStyle style, int kind, double dpi) {
  if (kind == ekPath) return false;
  const std::int64_t c = ShapePointCount(style, kind);
  // The layout holds C device points, C model points and the two reference slots, 2C + 2 in all.
  if (2 * c + 2 > static_cast<std::int64_t>(points.size())) return false;
  const auto count = static_cast<std::size_t>(c);
  for (std::size_t i = 0; i < count; ++i) points[i] = TwipsToDevice(points[count + i], dpi);
  if (kind != ekImage) points[2 * count] = TwipsToDevice(points[2 * count + 1], dpi);
  return true;
}

}  // namespace tessaroxa::geometry

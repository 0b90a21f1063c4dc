/*
 * Decides what the drawing entry point needs before it draws: an element's device box, whether the
 * element skips the clip test, and whether a picture element may draw. Each function only reads
 * the geometry and style it is given.
 */
#include "geometry/shape_draw.h"

#include "geometry/draw_helpers.h"
#include "geometry/element_kind.h"
#include "geometry/shape_model.h"

namespace tessaroxa::geometry {

namespace {

constexpr double kMinPictureSealMm = 0.1;
constexpr double kMinPictureDpi = 10.0;

}  // namespace

BoundsRect ElementDeviceBox(const ElementGeometry& g) {
  const double cx = g.Value(kGeoOriginX) + g.Value(kGeoSealWidth) / 2 + g.Value(kGeoOffsetX);
  const double cy = g.Value(kGeoOriginY) + g.Value(kGeoSealHeight) / 2 + g.Value(kGeoOffsetY);
  const double hw = g.Value(kGeoWidth) / 2;
  const double hh = g.Value(kGeoHeight) / 2;
  // Unlike ShapeBounds, the origin is included and each corner is rounded to twips before it is
  // scaled. At 1440 dpi the scale is 1, so device pixels equal twips.
  const double scale = g.Value(kGeoResolution) / kTwipsPerInch;
  const TPoint top_left = ScalePoint(TwipsPoint(cx - hw, cy - hh), scale);
  const TPoint bottom_right = ScalePoint(TwipsPoint(cx + hw, cy + hh), scale);
  return {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
}

bool DrawnWithoutClipTest(ElementStyle style, int kind) {
  return (style & (sfPrintMode | sfRebuild | sfDeviceStale)) != 0 || kind == ekPath;
}

bool PictureElementDrawable(const ElementGeometry& g, bool has_picture) {
  // The comparisons are strict: a seal exactly 0.1 mm wide or a resolution of exactly 10 dpi is
  // rejected.
  return has_picture && g.Value(kGeoSealWidth) > kMinPictureSealMm &&
         g.Value(kGeoSealHeight) > kMinPictureSealMm && g.Value(kGeoResolution) > kMinPictureDpi;
}

}  // namespace tessaroxa::geometry

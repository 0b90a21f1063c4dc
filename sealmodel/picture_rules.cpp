/*
 * Keeps a picture element's width and height in the picture's proportions and works out the pixel
 * size it renders at. KeepsPictureAspect reads the keep-aspect flag from the element's style word.
 * Both functions that change geometry first require the full kGeometryCount entries.
 */
#include "sealmodel/picture_rules.h"

#include "common/numeric.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "sealmodel/attribute_codes.h"

namespace tessaroxa::sealmodel {

bool KeepsPictureAspect(const ElementData& element) {
  return geometry::GetBooleanStyle(kKeepAspectCode - acStyleBit, element.styleWord, element.Kind());
}

bool ApplyPictureAspect(ElementData& element, int index, PictureSize picture) {
  // Returns true for any image element with a known picture size, even when nothing changes
  // because the aspect is not kept.
  if (element.Kind() != geometry::ekImage || !picture.Known()) return false;
  if (KeepsPictureAspect(element) && element.geometry.size() >= geometry::kGeometryCount) {
    auto& g = element.geometry;
    // Only the edited side drives the other. For example, width 30 on a 600 x 400 picture sets the
    // height to 20.
    if (index == geometry::kGeoWidth)
      g[geometry::kGeoHeight] = g[geometry::kGeoWidth] * picture.height / picture.width;
    else if (index == geometry::kGeoHeight)
      g[geometry::kGeoWidth] = g[geometry::kGeoHeight] * picture.width / picture.height;
  }
  return true;
}

bool FitHeightToPicture(ElementData& element, PictureSize picture) {
  if (!picture.Known() || !KeepsPictureAspect(element) ||
      element.geometry.size() < geometry::kGeometryCount)
    return false;
  auto& g = element.geometry;
  g[geometry::kGeoHeight] = g[geometry::kGeoWidth] * picture.height / picture.width;
  return true;
}

PixelSize TargetPixelSize(const ElementData& element, PictureSize picture) {
  const double dpi = element.Geometry(geometry::kGeoResolution);
  PixelSize size;
  // Converts mm to pixels at the element's resolution, so 300 dpi and 25.4 mm give 300 pixels.
  size.width = Round(dpi * element.Geometry(geometry::kGeoWidth) / kMmPerInch);
  // When the aspect is kept, the height follows the rounded pixel width and the picture's ratio
  // instead of the stored height.
  if (KeepsPictureAspect(element) && picture.width > 0)
    size.height = Round(static_cast<double>(size.width) * picture.height / picture.width);
  else
    size.height = Round(dpi * element.Geometry(geometry::kGeoHeight) / kMmPerInch);
  return size;
}

}  // namespace tessaroxa::sealmodel

/*
 * Converts a seal's millimetre box to pixels and works out how a seal should be refitted around
 * its elements. FitSealToBox grows the elements' pixel box by a 1 mm margin on each side and
 * compares it with the seal. It returns nothing when the seal is centred within 0.5 mm, sized
 * within 1 mm and larger than the bare elements. Otherwise it returns a box of the new size,
 * centred on the old seal, with shifts for elements and paths. NegativeColors maps ink and fill to
 * black or white.
 */
#include "sealmodel/seal_geometry.h"

#include <cmath>

#include "common/numeric.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/points.h"

namespace tessaroxa::sealmodel {

namespace {
constexpr std::uint32_t kBlack = 0;
constexpr double kFitMarginMm = 1.0;
constexpr double kCentredWithinMm = 0.5;
constexpr double kSizedWithinMm = 1.0;
constexpr double kThinLineMm = 0.1;
}  // namespace

// Right and bottom add the rounded size to the rounded origin, clamped from 64 bits. For example,
// a left of 1 mm and width of 1 mm at 2.3 px/mm give left 2 and right 4.
PixelRect SealPixelBounds(const SealBoxMm& box, double pixelsPerMm) {
  const auto px = [pixelsPerMm](double mm) {
    return geometry::RoundCoordinate(pixelsPerMm * mm);
  };
  const std::int32_t left = px(box.left);
  const std::int32_t top = px(box.top);
  return {left, top, geometry::ClampCoordinate(std::int64_t{left} + px(box.width)),
          geometry::ClampCoordinate(std::int64_t{top} + px(box.height))};
}

std::optional<SealFit> FitSealToBox(const SealBoxMm& seal, const PixelRect& elementsBox,
                                    double pixelsPerMm) {
  if (elementsBox.Empty() || !(pixelsPerMm > 0)) return std::nullopt;
  const double width = (elementsBox.right - elementsBox.left) / pixelsPerMm + 2 * kFitMarginMm;
  const double height = (elementsBox.bottom - elementsBox.top) / pixelsPerMm + 2 * kFitMarginMm;
  // Worked through: elements from 100 to 300 px at 10 px/mm give a width of 22 mm and a centre of
  // 20 mm, so a 40 mm seal gets dx = 0.
  const double cx = (elementsBox.left + elementsBox.right) / 2.0 / pixelsPerMm;
  const double cy = (elementsBox.top + elementsBox.bottom) / 2.0 / pixelsPerMm;
  const double dx = seal.width / 2 - cx;
  const double dy = seal.height / 2 - cy;
  const bool centred = std::abs(dx) <= kCentredWithinMm && std::abs(dy) <= kCentredWithinMm;
  const bool sized = std::abs(width - seal.width) <= kSizedWithinMm &&
                     std::abs(height - seal.height) <= kSizedWithinMm;
  // The seal must be strictly larger than the elements' box without its margins.
  const bool holds = seal.width > width - 2 * kFitMarginMm && seal.height > height - 2 * kFitMarginMm;
  if (centred && sized && holds) return std::nullopt;
  SealFit fit;
  fit.box = {seal.left + (seal.width - width) / 2, seal.top + (seal.height - height) / 2, width,
             height};
  fit.shiftX = dx;
  fit.shiftY = dy;
  // Path shifts are measured from the new box's own centre, while shiftX and shiftY are measured
  // from the old seal's centre.
  fit.pathShiftX = width / 2 - cx;
  fit.pathShiftY = height / 2 - cy;
  return fit;
}

ElementShift ShiftForNewBounds(const SealBoxMm& before, const SealBoxMm& after) {
  const double centreX = (before.left + before.width / 2) - (after.left + after.width / 2);
  const double centreY = (before.top + before.height / 2) - (after.top + after.height / 2);
  return {centreX, centreY, before.left - after.left, before.top - after.top};
}

// Non-white ink becomes black. Black ink clears the fill to white for a star that is filled or
// lined thicker than 0.1 mm, and for other kinds that are text or unfilled. Any fill still not
// white becomes black.
InkAndFill NegativeColors(int kind, bool filled, double lineWidthMm, InkAndFill colors) {
  if (colors.ink != geometry::kWhiteColor) colors.ink = kBlack;
  if (colors.ink == kBlack) {
    const bool star = kind == geometry::ekStar;
    const bool clears = star ? (filled || lineWidthMm > kThinLineMm)
                             : (geometry::IsTextKind(kind) || !filled);
    if (clears) colors.fill = geometry::kWhiteColor;
  }
  if (colors.fill != geometry::kWhiteColor) colors.fill = kBlack;
  return colors;
}

}  // namespace tessaroxa::sealmodel

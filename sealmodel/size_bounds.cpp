#include "sealmodel/size_bounds.h"

#include <cmath>
#include <initializer_list>

#include "geometry/element_geometry.h"

namespace tessaroxa::sealmodel {

namespace {

bool Within(double value, double bound) { return std::isfinite(value) && std::abs(value) <= bound; }

bool Width(double value) { return Within(value, kMaxLengthMm) && value >= 0; }

// Margins of one axis: each within the side, and a printable stretch left between them.
bool MarginsLeaveRoom(double side, double before, double after) {
  return Within(before, side) && Within(after, side) && before + after < side;
}

}  // namespace

bool PagePossible(const PageGeometry& page) {
  for (double side : {page.width, page.height})
    if (!(std::isfinite(side) && side > 0 && side <= kMaxPageSideMm)) return false;
  return MarginsLeaveRoom(page.width, page.left, page.right) &&
         MarginsLeaveRoom(page.height, page.top, page.bottom);
}

bool SealPossible(const SealData& seal) {
  return Within(seal.leftMm, kMaxPlaceMm) && Within(seal.topMm, kMaxPlaceMm) &&
         Within(seal.widthMm, kMaxLengthMm) && Within(seal.heightMm, kMaxLengthMm);
}

bool ElementPossible(const ElementData& element) {
  const auto& g = element.geometry;
  if (g.size() < geometry::kGeometryCount) return false;
  for (double value : g)
    if (!std::isfinite(value)) return false;
  using namespace geometry;
  for (std::size_t place : {kGeoOffsetX, kGeoOffsetY})
    if (!Within(g[place], kMaxPlaceMm)) return false;
  // Texts keep their character cell in 11 and 12; shapes keep lengths (edge amplitude,
  // corners, gaps) and angles of at most a turn there.
  for (std::size_t length : {kGeoSealWidth, kGeoSealHeight, kGeoWidth, kGeoHeight, kGeoParam11,
                             kGeoParam12, kGeoParam13})
    if (!Within(g[length], kMaxLengthMm)) return false;
  return Width(g[kGeoLineWidth]) && Width(g[kGeoScratchWidth]);
}

}  // namespace tessaroxa::sealmodel

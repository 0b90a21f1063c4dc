/*
 * Computes the positions, sizes, visibility, hints, drag limits and click actions of the selection
 * grips from a GripScene and a grip kind number alone. LayoutGrips fills one placement per fixed
 * grip and per path point: seal grips always get a centre, and element, text and path grips get
 * one only when the scene calls for it. GripVisible and GripShowsHint then mark each placement.
 * The other functions map a grip kind to its hint text, confinement, click action or arc
 * orientation.
 */
#include "sealmodel/grip_layout.h"

#include "geometry/element_kind.h"

namespace tessaroxa::sealmodel {

namespace {

// Steps by 2 pixels for every full 24 dpi; 96 dpi gives 8 and 120 dpi gives 10.
int GripUnit(int screenDpi) { return (screenDpi / 24) * 2; }

PixelPoint Centre(const PixelRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Grips 0-7 (seal) or 12-19 (element) round a rectangle, clockwise from top-left.
PixelPoint FramePoint(int corner, const PixelRect& r) {
  // Right and bottom are treated as exclusive, so grips on those edges sit at right - 1 and bottom
  // - 1.
  const int hw = (r.right - r.left) / 2;
  const int hh = (r.bottom - r.top) / 2;
  switch (corner) {
    case 0: return {r.left, r.top};
    case 1: return {r.left + hw, r.top};
    case 2: return {r.right - 1, r.top};
    case 3: return {r.right - 1, r.top + hh};
    case 4: return {r.right - 1, r.bottom - 1};
    case 5: return {r.left + hw, r.bottom - 1};
    case 6: return {r.left, r.bottom - 1};
    default: return {r.left, r.top + hh};
  }
}

// The seal move grips sit a quarter along each edge.
PixelPoint MovePoint(int kind, const PixelRect& r) {
  const int hw = (r.right - r.left) / 2;
  const int hh = (r.bottom - r.top) / 2;
  switch (kind) {
    // Each move grip sits half of the half-width or half-height from a corner, a quarter of the
    // way along its edge.
    case 8: return {r.left + hw / 2, r.top};
    case 9: return {r.right - 1, r.top + hh / 2};
    case 10: return {r.right - hw / 2, r.bottom - 1};
    default: return {r.left, r.bottom - hh / 2};
  }
}

bool PathGripPressed(const GripScene& s) { return IsPathGrip(s.pressed); }

}  // namespace

int GripSide(int kind, int screenDpi) {
  const int a = GripUnit(screenDpi);
  // At 96 dpi the unit is 8, so text grips are 5, path grips 9 and all others 7 pixels square.
  if (IsTextGrip(kind)) return a - 3;
  if (IsPathGrip(kind)) return a + 1;
  return a - 1;
}

PathMaskSides PathMaskSidesAt(int screenDpi) {
  const int size = GripSide(0, screenDpi);
  // Based on the side of seal grip 0; at 96 dpi this gives 9, 9 and 11.
  return {size + 2, size + 2, size + 4};
}

bool GripVisible(int kind, const GripScene& s) {
  if (IsSealGrip(kind)) return true;
  if (!s.hasElement) return false;
  // While a path grip is dragged on a path element, the move grip and the character cell grips
  // hide.
  const bool moveGripVisible = !(geometry::IsPathKind(s.elementKind) && PathGripPressed(s));
  if (kind == kElementMoveGrip) return moveGripVisible;
  if (IsTextGrip(kind))
    return geometry::IsTextKind(s.elementKind) && moveGripVisible && (s.pressed < 0 || s.pressed >= 20);
  if (IsPathGrip(kind)) return !s.pathPoints.empty();
  // Element resize grips.
  return s.pathPoints.empty() && !s.onlyActiveIsPicture && !IsSealGrip(s.pressed) && !IsTextGrip(s.pressed);
}

bool GripShowsHint(int kind, const GripScene& s) {
  // No grip shows a hint while any grip is pressed; element and cell grips 12-25 show one only for
  // text elements.
  if (s.pressed >= 0) return false;
  if (kind >= 12 && kind <= 25) return s.hasElement && geometry::IsTextKind(s.elementKind);
  return true;
}

std::vector<GripPlacement> LayoutGrips(const GripScene& s) {
  // Placements left without a centre keep the grip where it already is.
  std::vector<GripPlacement> grips(kFixedGripCount + s.pathPoints.size());
  if (s.hasElement && !PathGripPressed(s)) {
    const bool text = geometry::IsTextKind(s.elementKind);
    PixelPoint centre = Centre(s.element);
    if (text) {
      // While a cell grip is dragged, the cell grips follow the drag frame in `element`; otherwise
      // they follow the character cell.
      const PixelRect& cell = IsTextGrip(s.pressed) ? s.element : s.charCell;
      if (s.charSelected && !IsTextGrip(s.pressed)) centre = Centre(s.charCell);
      const int sx = (cell.right - cell.left) / 2;
      const int sy = (cell.bottom - cell.top) / 2;
      // The order matches grip kinds 20-25: top-left, top-right, right, bottom-right, bottom-left,
      // left.
      const PixelPoint around[6] = {{centre.x - sx, centre.y - sy}, {centre.x + sx, centre.y - sy},
                                    {centre.x + sx, centre.y},      {centre.x + sx, centre.y + sy},
                                    {centre.x - sx, centre.y + sy}, {centre.x - sx, centre.y}};
      for (int i = 0; i < 6; ++i) grips[static_cast<std::size_t>(20 + i)].centre = around[i];
    }
    grips[kElementMoveGrip].centre = centre;
  }
  for (int kind = 0; kind < 8; ++kind) grips[static_cast<std::size_t>(kind)].centre = FramePoint(kind, s.seal);
  for (int kind = 8; kind < 12; ++kind) grips[static_cast<std::size_t>(kind)].centre = MovePoint(kind, s.seal);
  // Element frame grips are placed under the same conditions that make them visible, so hidden
  // ones are not moved.
  if (s.hasElement && s.pathPoints.empty() && !IsSealGrip(s.pressed) && !IsTextGrip(s.pressed)) {
    for (int kind = 12; kind < 20; ++kind)
      grips[static_cast<std::size_t>(kind)].centre = FramePoint(kind - 12, s.element);
  }
  for (std::size_t i = 0; i < s.pathPoints.size(); ++i) grips[kFixedGripCount + i].centre = s.pathPoints[i];
  for (std::size_t i = 0; i < grips.size(); ++i) {
    grips[i].visible = GripVisible(static_cast<int>(i), s);
    grips[i].hint = GripShowsHint(static_cast<int>(i), s);
  }
  return grips;
}

GripHint GripHintOf(int kind, int elementKind) {
  if (IsSealResizeGrip(kind)) return {11, false, 0};
  if (IsSealGrip(kind)) return {12, true, 0};
  if (IsElementResizeGrip(kind)) {
    // On arc text the edge-middle grips 13, 15, 17 and 19 get texts 17, 18, 19 and 20.
    if (elementKind == geometry::ekArcText && kind % 2 == 1) return {17 + (kind - 13) / 2, false, 0};
    return {13, false, 0};
  }
  if (kind == 22 || kind == 25) return {15, true, 0};
  if (IsTextGrip(kind)) return {14, true, 0};
  if (kind == kElementMoveGrip) return {16, true, 0};
  // Path grips use text 9 with point numbers starting at 1: grip 27 is point 1.
  return {9, false, kind - 26};
}

GripConfinement GripConfinementOf(int kind) {
  if (IsSealResizeGrip(kind)) return GripConfinement::Page;
  if (IsSealGrip(kind)) return GripConfinement::SealInsidePage;
  if (kind == kElementMoveGrip) return GripConfinement::ElementInsideSeal;
  // Element resize, cell and path grips are all kept within the seal.
  return GripConfinement::Seal;
}

GripClick GripClickOf(int kind, int elementKind) {
  if (IsSealResizeGrip(kind)) return GripClick::FitSeal;
  if (IsSealGrip(kind)) return GripClick::SealGripClick;
  if (kind == kElementMoveGrip) return GripClick::CentreElement;
  if (IsPathGrip(kind)) return GripClick::Nothing;
  if (IsElementResizeGrip(kind) && kind % 2 == 1 && elementKind == geometry::ekArcText)
    return GripClick::ArcTextOrientation;
  return GripClick::ElementGripClick;
}

ArcOrientation ArcOrientationOf(int kind) {
  switch (kind) {
    // Grip 13 (top) turns 65 on, 15 (right) sets 82 to 2, 17 (bottom) turns 65 off, and 19 (left)
    // or any other kind sets 82 to 1.
    case 13: return {65, 1};
    case 15: return {82, 2};
    case 17: return {65, 0};
    default: return {82, 1};
  }
}

SealDragBox SealBoxFromDrag(const PixelRect& dragRect, const PixelRect& startRect,
                            const SealDragBox& current, double pixelsPerMm) {
  // Starting from `current` keeps an unchanged width or height at its exact mm value instead of
  // rounding it through pixels; at 4 pixels per mm a left of 40 becomes 10 mm.
  SealDragBox box = current;
  box.left = dragRect.left / pixelsPerMm;
  box.top = dragRect.top / pixelsPerMm;
  const int width = dragRect.right - dragRect.left;
  const int height = dragRect.bottom - dragRect.top;
  if (width != startRect.right - startRect.left) box.width = width / pixelsPerMm;
  if (height != startRect.bottom - startRect.top) box.height = height / pixelsPerMm;
  return box;
}

}  // namespace tessaroxa::sealmodel

namespace tessaroxa::sealmodel {

int PathGripCount(int pointCount, bool flag53, bool flag54, bool flag55) {
  if (pointCount <= 0) return 0;
  // A closed path of 5 points whose last repeats its first gets 4 grips.
  return flag53 && flag54 && !flag55 ? pointCount - 1 : pointCount;
}

}  // namespace tessaroxa::sealmodel

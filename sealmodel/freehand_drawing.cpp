/*
 * Pure functions that decide, from a drawing mode number and a few flags, what finishing a
 * freehand drawing produces, how a click inserts a path point, and whether a press drags the whole
 * seal.
 */
#include "sealmodel/freehand_drawing.h"

#include "common/numeric.h"
#include "geometry/element_kind.h"

namespace tessaroxa::sealmodel {

bool IsInsertPointMode(int mode) { return mode >= kFirstInsertPointMode; }

// The point index is stored in the high part of the mode; mode 3 × 65536 + 7 = 196615 gives index
// 3.
int InsertPointIndex(int mode) { return (mode - kFirstInsertPointMode) / 65536; }

bool IsBezierMode(int mode) { return mode == 3 || mode == 6; }

// Keeps whole Bezier segments of 3 points after the first; 8 points give 6 / 3 × 3 + 1 = 7, 4 give
// 4, and 3 give 0.
int BezierPointCount(int count) { return count > 3 ? (count - 1) / 3 * 3 + 1 : 0; }

FinishPlan PlanFinish(int mode, int listSize) {
  FinishPlan plan;
  const int n = listSize - 1;  // the moving end is dropped
  // With one point or none before the moving end there is no element to make, so `keep` stays 0.
  if (n <= 1) return plan;
  plan.keep = IsBezierMode(mode) ? BezierPointCount(n) : n;
  // Only polyline mode 1 goes on drawing after it is finished.
  plan.keepDrawing = mode == 1;
  return plan;
}

DrawnElement DrawnElementOf(int mode) {
  switch (mode) {
    case 2: return {geometry::ekPath, 0x40, false};
    case 3: return {geometry::ekPath, 0x10, false};
    case 4: return {geometry::ekPathText, 0, true};
    case 5: return {geometry::ekPathText, 0x10, true};
    case 6: return {geometry::ekPathText, 0x800, true};
    default: return {geometry::ekPath, 0, false};
  }
}

std::int32_t PixelToMicrons(double pixel, double pixelsPerMm) {
  // Example: 100 pixels at 4 pixels per mm give 100 × 1000 / 4 = 25000 microns.
  return static_cast<std::int32_t>(Round(pixel * 1000 / pixelsPerMm));
}

bool DragsWholeSeal(bool elementDragFlag, bool ctrlHeld, bool internalDrag, bool dragDropDisplay,
                    bool hasCurrent) {
  // False only when all five conditions hold; every other combination drags the whole seal.
  return !(elementDragFlag && !ctrlHeld && internalDrag && dragDropDisplay && hasCurrent);
}

}  // namespace tessaroxa::sealmodel

// The rules of a seal's mouse handling that need no window: what a finished freehand
// drawing keeps and becomes, the Bezier point cut, the path point a click inserts, and
// which drag a press starts.
#pragma once

#include <cstdint>

namespace tessaroxa::sealmodel {

// Drawing modes: 1 polyline, 2 smooth curve, 3 Bezier path (path elements); 4-6 text
// along such a path; index x 65536 + 7 inserts a path point before point `index`.
inline constexpr int kFirstInsertPointMode = 7;
bool IsInsertPointMode(int mode);
int InsertPointIndex(int mode);
bool IsBezierMode(int mode);

// The largest count of the form 3k + 1 not above `count`; 0 for 3 points or fewer.
int BezierPointCount(int count);

// What finishing a drawing of modes 1-6 does with the list, whose last point is the
// moving end: `keep` points become an element (0: nothing is made), and the drawing
// goes on (a polyline after one of 2 points or more) or ends.
struct FinishPlan {
  int keep = 0;
  bool keepDrawing = false;
};
FinishPlan PlanFinish(int mode, int listSize);

// The element a drawing of modes 1-6 becomes.
struct DrawnElement {
  int kind = 0;
  std::uint32_t styleMask = 0;
  bool textPath = false;  // kind 22: its two spacing values are set
};
DrawnElement DrawnElementOf(int mode);
inline constexpr double kTextPathValue11 = 1.5;
inline constexpr double kTextPathValue12 = 4.0;

// A seal pixel in 1/1000 mm.
std::int32_t PixelToMicrons(double pixel, double pixelsPerMm);

// A drag moves the current element only when the seal lets its elements be dragged,
// Ctrl is up, both drag settings are on and there is a current element.
bool DragsWholeSeal(bool elementDragFlag, bool ctrlHeld, bool internalDrag, bool dragDropDisplay,
                    bool hasCurrent);

}  // namespace tessaroxa::sealmodel

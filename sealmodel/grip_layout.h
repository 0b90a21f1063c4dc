// The grips of the selected seal: their sizes, where each sits, which are visible,
// their hint texts, how far the mouse may take them and what a click on one does.
// The grip controls follow this layout; nothing here needs a window.
#pragma once

#include <optional>
#include <vector>

#include "sealmodel/undo_targets.h"

namespace tessaroxa::sealmodel {

// Grip kinds: 0-7 seal corners and edges clockwise from top-left, 8-11 seal move
// grips, 12-19 element corners and edges, 20-25 character cell grips (top-left,
// top-right, right, bottom-right, bottom-left, left), 26 element move grip, and
// kFirstPathGrip + i for path point i.
inline constexpr int kFixedGripCount = 27;
inline constexpr int kFirstPathGrip = 27;
inline constexpr int kElementMoveGrip = 26;

inline bool IsSealGrip(int kind) { return kind >= 0 && kind <= 11; }
inline bool IsSealResizeGrip(int kind) { return kind >= 0 && kind <= 7; }
inline bool IsElementResizeGrip(int kind) { return kind >= 12 && kind <= 19; }
inline bool IsTextGrip(int kind) { return kind >= 20 && kind <= 25; }
inline bool IsPathGrip(int kind) { return kind >= kFirstPathGrip; }

struct PixelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The side of a grip's square at a screen resolution.
int GripSide(int kind, int screenDpi);
// The side of the round path grip pictures: normal, hovered, pressed.
struct PathMaskSides {
  int normal = 0;
  int hover = 0;
  int pressed = 0;
};
PathMaskSides PathMaskSidesAt(int screenDpi);

// What the layout needs to know about the seal and its current element.
struct GripScene {
  PixelRect seal;                 // the seal's bounds on the page
  bool hasElement = false;
  int elementKind = -1;
  PixelRect element;              // the element's box, or the pressed grip's drag frame
  bool charSelected = false;
  PixelRect charCell;             // the selected character, or the text's cell at its centre
  std::vector<PixelPoint> pathPoints;  // the grips of a path element
  bool onlyActiveIsPicture = false;
  int pressed = -1;               // the grip being dragged
};

struct GripPlacement {
  std::optional<PixelPoint> centre;  // none: the grip stays where it is
  bool visible = false;
  bool hint = false;
};

// One placement per fixed grip, then one per path point.
std::vector<GripPlacement> LayoutGrips(const GripScene& scene);

// Which grips are visible (also applied when the set is shown again).
bool GripVisible(int kind, const GripScene& scene);

// The hint of a grip: a text number of the language pack's system texts, whether its
// bars become line breaks, and for a path grip the point's number after the text.
struct GripHint {
  int text = 0;
  bool barsToNewlines = false;
  int pointNumber = 0;  // 0: none
};
GripHint GripHintOf(int kind, int elementKind);
bool GripShowsHint(int kind, const GripScene& scene);

// Where the mouse may take a grip during its drag.
enum class GripConfinement { Page, SealInsidePage, ElementInsideSeal, Seal };
GripConfinement GripConfinementOf(int kind);

// What a click without a drag does.
enum class GripClick { FitSeal, SealGripClick, ArcTextOrientation, ElementGripClick, CentreElement, Nothing };
GripClick GripClickOf(int kind, int elementKind);

// The arc text orientation a side grip click sets: boolean 65 on or off (top or
// bottom) or field 82 := 2 or 1 (right or left).
struct ArcOrientation {
  int code = 0;  // 65 (boolean) or 82 (number)
  int value = 0;
};
ArcOrientation ArcOrientationOf(int kind);

// The seal's new box (mm) when a seal grip leaves it at dragRect (page pixels); width
// and height change only where the frame's did.
struct SealDragBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};
SealDragBox SealBoxFromDrag(const PixelRect& dragRect, const PixelRect& startRect,
                            const SealDragBox& current, double pixelsPerMm);

}  // namespace tessaroxa::sealmodel

namespace tessaroxa::sealmodel {

// A path shows a grip per point, but a closed path whose last point repeats its first
// (booleans 53 and 54 on, 55 off) shows one fewer.
int PathGripCount(int pointCount, bool flag53, bool flag54, bool flag55);

}  // namespace tessaroxa::sealmodel

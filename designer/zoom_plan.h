// The zoom routine's arithmetic, without windows: which zoom a command asks for, and
// for a request the new zoom and how far the scroll box moves the page so that the
// point the user looks at (the view's centre, the mouse or the selection) stays or
// comes into the middle.
#pragma once

#include <optional>

namespace tessaroxa::designer {

inline constexpr int kZoomMin = 25;
inline constexpr int kZoomMax = 1000;
// The values below kZoomMin that name a fit instead of a percentage.
inline constexpr int kZoomFitSelection = 0;
inline constexpr int kZoomFitWidth = 1;
inline constexpr int kZoomFitHeight = 2;
// Flags: bit 0 zooms about the mouse, bit 1 shows the zoom in the zoom box.
inline constexpr int kZoomAboutMouseFlag = 1;
inline constexpr int kZoomShowInBox = 2;
// The step of the zoom-in and zoom-out commands.
inline constexpr int kZoomCommandStep = 50;

struct ZoomRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct ZoomPoint {
  int x = 0, y = 0;
  friend bool operator==(const ZoomPoint&, const ZoomPoint&) = default;
};

struct ZoomRequest {
  int value = 0;  // a percentage, or one of the fits
  int flags = 0;
  int zoom = 100;  // the page's zoom now
  // The scroll box's client area in page pixels.
  ZoomRect view;
  // The page in millimetres and the pixels per millimetre at the current zoom.
  double pageWidthMm = 0, pageHeightMm = 0, pixelsPerMm = 0;
  int selectedCount = 0;
  ZoomRect selection;              // page pixels
  std::optional<ZoomPoint> mouse;  // page pixels, when known
};

// A scroll delta this large on both axes hands the placing to the box's centring.
inline constexpr int kZoomScrollToCentre = 0xFFFF;

struct ZoomPlan {
  int zoom = 100;
  ZoomPoint scroll;  // what the scroll box scrolls the page by
  friend bool operator==(const ZoomPlan&, const ZoomPlan&) = default;
};

// Nothing for a value outside 25 to 1000 that names no fit, or a selection fit
// without a selection. A page too small to measure keeps its zoom.
std::optional<ZoomPlan> PlanZoom(const ZoomRequest& request);

// The value a view command hands the zoom routine (tags 0 to 5: page width, page
// height, selection, zoom in, 100 %, zoom out); nothing for other tags.
std::optional<int> ZoomCommandValue(int tag, int zoom);

}  // namespace tessaroxa::designer

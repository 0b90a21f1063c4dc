#include "designer/zoom_plan.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"

namespace tessaroxa::designer {

namespace {

// Smaller changes of a selection fit than this many percentage points are not made.
constexpr double kSelectionFitThreshold = 5.0;

int TruncInt(double value) { return static_cast<int>(Trunc(value)); }

bool Accepts(const ZoomRequest& request) {
  const int value = request.value;
  if (value >= kZoomMin && value <= kZoomMax) return true;
  if (value == kZoomFitWidth || value == kZoomFitHeight) return true;
  return value == kZoomFitSelection && request.selectedCount > 0 && request.selection.Width() > 0 &&
         request.selection.Height() > 0;
}

ZoomPoint ViewCentre(const ZoomRect& view) {
  return {view.left + view.Width() / 2, view.top + view.Height() / 2};
}

// The point under the view's centre (or the mouse) stays where it is on the screen.
ZoomPlan PlanPercentage(const ZoomRequest& request) {
  ZoomPoint p = ViewCentre(request.view);
  if ((request.flags & kZoomAboutMouseFlag) != 0 && request.mouse) p = *request.mouse;
  const double c = 1.0 - static_cast<double>(request.value) / request.zoom;
  return {request.value, {TruncInt(p.x * c), TruncInt(p.y * c)}};
}

// The page's width or height fills the view; the box centres it afterwards.
ZoomPlan PlanPageFit(const ZoomRequest& request) {
  const bool width = request.value == kZoomFitWidth;
  const int pagePixels =
      TruncInt((width ? request.pageWidthMm : request.pageHeightMm) * request.pixelsPerMm);
  const ZoomPoint centre{kZoomScrollToCentre, kZoomScrollToCentre};
  // A page under one pixel (its size comes from a file) gives no measure: keep the zoom.
  if (pagePixels < 1) return {request.zoom, centre};
  const int viewPixels = width ? request.view.Width() : request.view.Height();
  const int zoom = TruncInt(static_cast<double>(request.zoom) * viewPixels / pagePixels);
  return {std::clamp(zoom, kZoomMin, kZoomMax), centre};
}

// The selection fills the view and comes into its middle.
ZoomPlan PlanSelectionFit(const ZoomRequest& request) {
  const ZoomRect& s = request.selection;
  const ZoomRect& r = request.view;
  double c = std::min(static_cast<double>(r.Height()) / s.Height(),
                      static_cast<double>(r.Width()) / s.Width());
  if (std::fabs(1.0 - c) * request.zoom < kSelectionFitThreshold) c = 1.0;
  const int zoom = std::clamp(static_cast<int>(Round(request.zoom * c)), kZoomMin, kZoomMax);
  c = static_cast<double>(zoom) / request.zoom;
  const ZoomPoint q{TruncInt((s.left + s.Width() / 2.0) * c),
                    TruncInt((s.top + s.Height() / 2.0) * c)};
  const ZoomPoint p = ViewCentre(r);
  return {zoom, {p.x - q.x, p.y - q.y}};
}

}  // namespace

std::optional<ZoomPlan> PlanZoom(const ZoomRequest& request) {
  if (!Accepts(request) || request.zoom <= 0) return std::nullopt;
  if (request.value >= kZoomMin) return PlanPercentage(request);
  if (request.value == kZoomFitSelection) return PlanSelectionFit(request);
  return PlanPageFit(request);
}

std::optional<int> ZoomCommandValue(int tag, int zoom) {
  switch (tag) {
    case 0:
      return kZoomFitWidth;
    case 1:
      return kZoomFitHeight;
    case 2:
      return kZoomFitSelection;
    case 3:
      return std::min(kZoomMax, zoom + kZoomCommandStep);
    case 4:
      return 100;
    case 5:
      return std::max(kZoomMin, zoom - kZoomCommandStep);
    default:
      return std::nullopt;
  }
}

}  // namespace tessaroxa::designer

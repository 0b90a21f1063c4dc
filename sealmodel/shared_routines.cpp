/*
 * Helpers that need no window: replacing bars with carriage returns, computing the range the
 * cursor may take while a rect is dragged inside an area, and inserting or deleting path points
 * with bounded indices.
 */
#include "sealmodel/shared_routines.h"

#include <algorithm>

namespace tessaroxa::sealmodel {

std::wstring BarToNewline(std::wstring text) {
  std::replace(text.begin(), text.end(), L'|', L'\r');
  return text;
}

IntRect CursorClipForRect(const IntRect& area, const IntRect& rect, int grab_x, int grab_y) {
  // The grab point may move as far as the rect can before an edge leaves the area.
  const auto axis = [](int area_low, int area_high, int low, int high, int grab, int& out_low,
                       int& out_high) {
    // A rect wider than the area cannot stay inside it, so the cursor is pinned to a one-pixel
    // range at the grab point.
    if (high - low > area_high - area_low) {
      out_low = grab;
      out_high = grab + 1;
      return;
    }
    // Example: area 0..100, rect 20..50, grab 30 gives 10..81. The cursor spans 10..80 and moves
    // the rect from 0..30 to 70..100. The +1 makes the high end exclusive.
    out_low = area_low + (grab - low);
    out_high = area_high - (high - grab) + 1;
  };
  IntRect clip;
  axis(area.left, area.right, rect.left, rect.right, grab_x, clip.left, clip.right);
  axis(area.top, area.bottom, rect.top, rect.bottom, grab_y, clip.top, clip.bottom);
  return clip;
}

int InsertPointAt(geometry::TPoints& points, int index, geometry::TPoint point) {
  const int n = static_cast<int>(points.size());
  // Example: index -3 inserts at 0; with n = 4, index 9 appends at 4.
  const int at = std::clamp(index, 0, n);
  points.insert(points.begin() + at, point);
  return at;
}

bool DeletePointAt(geometry::TPoints& points, int index) {
  if (index < 0 || index >= static_cast<int>(points.size())) return false;
  points.erase(points.begin() + index);
  return true;
}

}  // namespace tessaroxa::sealmodel

/*
 * Computes the drawing page's grid: the cell size from the scale and zoom, the span of line
 * indices a clip range needs, and whether the printable-area lines can be skipped.
 */
#include "ctlpaint/drawing_page.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"

namespace tessaroxa::ctlpaint {

double GridCell(double px_per_mm, int zoom) {
  if (!std::isfinite(px_per_mm) || px_per_mm <= 0) return 0;
  return px_per_mm * (zoom < 51 ? 10.0 : 5.0);
}

IndexRange GridLineRange(int clip_low, int clip_high, double cell, int count) {
  if (!(cell > 0) || !std::isfinite(cell) || count <= 0) return {};
  // For example, clip 20 to 90 with cell 10 and 8 lines gives 2 - 1 = 1 and 9 + 1 = 10, kept as
  // [1, 7]. Clamping to high + 1 and -1 yields an empty range when the clip is wholly outside.
  const std::int64_t first = Trunc(clip_low / cell) - 1;
  const std::int64_t last = Trunc(clip_high / cell) + 1;
  const std::int64_t high = count - 1;
  const std::int64_t from = std::clamp<std::int64_t>(first, 0, high + 1);
  const std::int64_t to = std::clamp<std::int64_t>(last, -1, high);
  if (from > to) return {};
  return {static_cast<int>(from), static_cast<int>(to)};
}

bool PrintableLinesNeeded(const Rect& clip, const Rect& printable) {
  const bool inside = clip.left - 1 >= printable.left && clip.top - 1 >= printable.top &&
                      clip.right + 1 <= printable.right && clip.bottom + 1 <= printable.bottom;
  return !inside;
}

}  // namespace tessaroxa::ctlpaint

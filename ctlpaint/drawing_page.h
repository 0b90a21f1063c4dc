// Grid and printable-area arithmetic of the drawing page.
#pragma once

#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

// The grid cell in pixels: 10 mm below zoom 51, 5 mm from it on; 0 when the scale
// is not a positive finite number, which paints no grid.
double GridCell(double px_per_mm, int zoom);

// Indices [first, last] of the grid lines to draw for the clip range [clip_low,
// clip_high) along one axis, widened by one line each side and kept within the
// `count` lines; first > last when there is none to draw.
struct IndexRange {
  int first = 0;
  int last = -1;
  friend bool operator==(const IndexRange&, const IndexRange&) = default;
};
IndexRange GridLineRange(int clip_low, int clip_high, double cell, int count);

// Whether the printable-area lines have to be drawn: not when the clip box, grown
// by 1, lies wholly inside the printable area.
bool PrintableLinesNeeded(const Rect& clip, const Rect& printable);

}  // namespace tessaroxa::ctlpaint

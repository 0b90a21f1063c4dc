// The non-client frame of the control bar: an edge, nested frames and a grip band.
#pragma once

#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

enum class ControlBarOrientation { kHorizontal = 0, kVertical = 1 };

struct ControlBarFrame {
  int width = 0;  // the window's
  int height = 0;
  int border_width = 0;
  int bevel_width = 0;
  int bevel_kind = 0;
  ControlBarOrientation orientation = ControlBarOrientation::kHorizontal;
};

// The frames inside the edge: border width - 1 nested one-pixel frames.
int ControlBarNestedFrames(const ControlBarFrame& frame);

// The grip band, border + bevel width thick, along the top of a vertical bar and
// the left of a horizontal one; empty unless the bevel kind is 3 with a bevel.
Rect ControlBarGripBand(const ControlBarFrame& frame);

// Whether the frame has anything to draw.
bool ControlBarHasFrame(const ControlBarFrame& frame);

}  // namespace tessaroxa::ctlpaint

/*
 * Computes the control bar's frame geometry without drawing. It gives the number of nested
 * one-pixel frames and the grip band rectangle, and decides from these two whether there is
 * anything to paint.
 */
#include "ctlpaint/control_bar.h"

#include <algorithm>

namespace tessaroxa::ctlpaint {

namespace {

constexpr int kGripBevelKind = 3;

}  // namespace

int ControlBarNestedFrames(const ControlBarFrame& frame) {
  return std::max(0, frame.border_width - 1);
}

Rect ControlBarGripBand(const ControlBarFrame& frame) {
  if (frame.bevel_kind != kGripBevelKind || frame.bevel_width <= 0) return {};
  // A negative border counts as 0. For example, border 2 and bevel 3 on a horizontal bar 100 by 24
  // give a band 5 wide and 24 high.
  const int thickness = std::max(0, frame.border_width) + frame.bevel_width;
  if (frame.orientation == ControlBarOrientation::kVertical) {
    return Rect{0, 0, frame.width, std::min(thickness, frame.height)};
  }
  return Rect{0, 0, std::min(thickness, frame.width), frame.height};
}

bool ControlBarHasFrame(const ControlBarFrame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  const Rect band = ControlBarGripBand(frame);
  return frame.border_width > 0 || (band.right > band.left && band.bottom > band.top);
}

}  // namespace tessaroxa::ctlpaint

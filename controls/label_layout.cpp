/*
 * Pure arithmetic for placing a bound label and its control; nothing here touches a window.
 */
#include "controls/label_layout.h"

namespace tessaroxa::controls {

int LabelExtent(int labelWidth, int ownLabelWidth, int labelSpacing) {
  return (labelWidth > 0 ? labelWidth : ownLabelWidth) + labelSpacing;
}

TLabelOrigin BoundLabelOrigin(const TBounds& control, int labelHeight, int extent) {
  // Example: control top 10 and height 21 with a 13-pixel label gives a label top of 10 + (21 - 13
  // + 1) / 2 = 14.
  return TLabelOrigin{control.left - extent, control.top + (control.height - labelHeight + 1) / 2};
}

TBounds ShowAtBounds(int left, int top, int width, int height, int extent) {
  return TBounds{left + extent, top, width - extent, height};
}

}  // namespace tessaroxa::controls

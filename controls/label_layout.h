// Where a bound label and its control go. Forms place labelled controls in code with
// ShowAt, whose left edge and width include the label at the control's left.
#pragma once

namespace tessaroxa::controls {

struct TBounds {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TBounds&) const = default;
};

// The room the label takes: LabelWidth when above 0, else the label's own width,
// plus LabelSpacing.
int LabelExtent(int labelWidth, int ownLabelWidth, int labelSpacing);

// The label's top-left: `extent` left of the control, centred on its height (the
// half rounded down toward zero).
struct TLabelOrigin {
  int left = 0, top = 0;
  bool operator==(const TLabelOrigin&) const = default;
};
TLabelOrigin BoundLabelOrigin(const TBounds& control, int labelHeight, int extent);

// The control's bounds for ShowAt(left, top, width, height): moved right by the extent
// and narrowed by it.
TBounds ShowAtBounds(int left, int top, int width, int height, int extent);

}  // namespace tessaroxa::controls

// A colour sample tile with a label at its left, for the colour choices of the forms.
#pragma once

#include "controls/bound_label_win.h"
#include "controls/thumb_views_win.h"

namespace tessaroxa::controls {

class TQelLabelColorBox : public TLabelledControl<TQelView> {
 public:
  explicit TQelLabelColorBox(framework::TComponent* owner);

  TQelUnicodeBoundLabel* ColorBoxLabel() const { return link_.Label(); }
  void ShowAt(int left, int top, int width, int height) {
    ShowWithLabel(left, top, width, height);
  }
};

}  // namespace tessaroxa::controls

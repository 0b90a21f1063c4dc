/*
 * Makes the view a colour box, gives it its colour and sizes it 72 by 21.
 */
#include "controls/label_color_box_win.h"

namespace tessaroxa::controls {

TQelLabelColorBox::TQelLabelColorBox(framework::TComponent* owner) : TLabelledControl(owner) {
  SetColorBox(true);
  SetColor(0xF045E3);
  SetBounds(Left(), Top(), 72, 21);
}

}  // namespace tessaroxa::controls

// The page's side of the seals' mouse handling: the freehand drawing mode it hands to
// its current seal, and the selection frame grouped seals hand their mouse to.
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::sealmodel {

void TQelDrawPanel::SetDrawingMode(int mode) {
  if (currentSeal_ == nullptr || mode == drawingMode_) return;
  drawingMode_ = mode;
  // Already drawing: the seal takes the new mode, as the tool mode stays.
  if (mode > 0 && toolMode_ == tmDrawing) currentSeal_->SetDrawingMode(mode);
  SetToolMode(mode > 0 ? tmDrawing : tmSelect);
}

void TQelDrawPanel::CancelSealDrawing() {
  // The tool switched off (or another chosen) ends the drawing as Escape does: the seal
  // would otherwise go on taking clicks as points, with the mouse kept inside it.
  drawingMode_ = 0;
  for (TQelSealObj* seal : seals_)
    if (seal->DrawingMode() != 0) seal->CancelDrawing();
}

framework::TControl* TQelDrawPanel::SelectionFrameControl() { return frame_; }

}  // namespace tessaroxa::sealmodel

/*
 * Creates the bound label, owned by its control, and keeps it beside the control. A resize of the
 * label calls back into the link through OnReplace. Place then works out the origin from the
 * control's bounds, the label's height and Extent. The setters re-place the label only when the
 * value really changes.
 */
#include "controls/bound_label_win.h"

#include "controls/label_layout.h"

namespace tessaroxa::controls {

TQelUnicodeBoundLabel::TQelUnicodeBoundLabel(framework::TComponent* owner)
    : framework::TLabel(owner) {
  SetName(L"SubLabel");
  SetTransparent(true);  // the parent's background shows through
}

void TQelUnicodeBoundLabel::Resize() {
  framework::TLabel::Resize();
  // Lets the link re-place the label once its size has followed a caption or font change.
  if (OnReplace) OnReplace();
}

TBoundLabelLink::TBoundLabelLink(framework::TControl* control)
    : control_(control), label_(new TQelUnicodeBoundLabel(control)) {
  control->FreeNotification(label_);
  // The lambda captures the link, so OnReplace must not outlive it.
  label_->OnReplace = [this] { Place(); };
}

void TBoundLabelLink::SetLabelSpacing(int value) {
  if (value == spacing_) return;
  spacing_ = value;
  Place();
}

void TBoundLabelLink::SetLabelWidth(int value) {
  if (value == width_) return;
  width_ = value;
  Place();
}

int TBoundLabelLink::Extent() const {
  // A label that is already gone counts as width 0.
  return LabelExtent(width_, label_ != nullptr ? label_->Width() : 0, spacing_);
}

void TBoundLabelLink::Place() {
  // Skips when the label is gone or a placement is already running, since the label's SetBounds
  // may resize it and re-enter through OnReplace. Also skips until the label shares the control's
  // parent, because the origin is in the parent's coordinates.
  if (label_ == nullptr || placing_ || label_->Parent() != control_->Parent()) return;
  placing_ = true;
  const TBounds bounds{control_->Left(), control_->Top(), control_->Width(), control_->Height()};
  const TLabelOrigin origin = BoundLabelOrigin(bounds, label_->Height(), Extent());
  label_->SetBounds(origin.left, origin.top, label_->Width(), label_->Height());
  placing_ = false;
}

void TBoundLabelLink::ParentSet(framework::TWinControl* parent) {
  if (label_ != nullptr) label_->SetParent(parent);
}

void TBoundLabelLink::VisibleChanged() {
  if (label_ != nullptr) label_->SetVisible(control_->Visible());
}

void TBoundLabelLink::EnabledChanged() {
  if (label_ != nullptr) label_->SetEnabled(control_->Enabled());
}

// Only the label's own removal clears the pointer; notices about other components are ignored.
void TBoundLabelLink::Forget(framework::TComponent* component) {
  if (component == label_) label_ = nullptr;
}

}  // namespace tessaroxa::controls

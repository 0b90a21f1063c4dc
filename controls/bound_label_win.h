// The label a labelled control keeps at its left, and the link through which the
// control places it. The label sizes itself to its caption; the control places it
// `extent` pixels to its left, centred on its height, whenever either moves or sizes.
#pragma once

#include <functional>

#include "controls/label_layout.h"
#include "framework/std_controls_win.h"

namespace tessaroxa::controls {

class TQelUnicodeBoundLabel : public framework::TLabel {
 public:
  explicit TQelUnicodeBoundLabel(framework::TComponent* owner);

  // Called after the label has resized itself to its caption or font.
  std::function<void()> OnReplace;

 protected:
  void Resize() override;
};

// The bound label of one control: created with the control as its owner, placed by
// the control's overrides calling the hooks below.
class TBoundLabelLink {
 public:
  explicit TBoundLabelLink(framework::TControl* control);

  TQelUnicodeBoundLabel* Label() const { return label_; }
  int LabelSpacing() const { return spacing_; }
  void SetLabelSpacing(int value);
  int LabelWidth() const { return width_; }
  void SetLabelWidth(int value);
  // The room the label takes at the control's left.
  int Extent() const;

  // Hooks of the control.
  void Place();
  void ParentSet(framework::TWinControl* parent);
  void VisibleChanged();
  void EnabledChanged();
  // The label was freed first (the control's free notification).
  void Forget(framework::TComponent* component);

 private:
  framework::TControl* control_;
  TQelUnicodeBoundLabel* label_;
  int spacing_ = 3;
  int width_ = 0;
  bool placing_ = false;
};

// A control with a bound label at its left: the label gets the control's parent first,
// is placed after every change of bounds, spacing, width or its own size, and follows
// the control's visibility and enabled state.
template <class Base>
class TLabelledControl : public Base {
 public:
  explicit TLabelledControl(framework::TComponent* owner) : Base(owner), link_(this) {}
  ~TLabelledControl() override { this->BeginDestruction(); }

  int LabelSpacing() const { return link_.LabelSpacing(); }
  void SetLabelSpacing(int value) { link_.SetLabelSpacing(value); }
  int LabelWidth() const { return link_.LabelWidth(); }
  void SetLabelWidth(int value) { link_.SetLabelWidth(value); }

  void SetBounds(int left, int top, int width, int height) override {
    Base::SetBounds(left, top, width, height);
    link_.Place();
  }
  void SetParent(framework::TWinControl* parent) override {
    link_.ParentSet(parent);
    Base::SetParent(parent);
    link_.Place();
  }

 protected:
  // ShowAt's bounds and visibility in one step: Left and Width include the label.
  void ShowWithLabel(int left, int top, int width, int height) {
    const TBounds bounds = ShowAtBounds(left, top, width, height, link_.Extent());
    SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    this->Show();
  }
  void VisibleChanged() override {
    Base::VisibleChanged();
    link_.VisibleChanged();
  }
  void EnabledChanged() override {
    Base::EnabledChanged();
    link_.EnabledChanged();
  }
  void Notification(framework::TComponent* component, framework::TOperation operation) override {
    Base::Notification(component, operation);
    if (operation == framework::TOperation::Remove) link_.Forget(component);
  }

  TBoundLabelLink link_;
};

}  // namespace tessaroxa::controls

// The label a labelled control keeps at its left, and the link through which the
// control places it. The label sizes itself to its caption; the control places it
// `extent` pixels to its left, centred on its height, whenever either moves or sizes.
#pragma once

#include <functional>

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

}  // namespace tessaroxa::controls

// The set's flat push button: sized to its caption, painted by the painting library in
// its mouse state, and a form's default or cancel button through the dialog keys.
#pragma once

#include "controls/button_rules.h"
#include "controls/custom_win_control_win.h"

namespace tessaroxa::controls {

class TQelUnicodeButton : public TCustomWinControl {
 public:
  explicit TQelUnicodeButton(framework::TComponent* owner);

  bool Default() const { return default_; }
  // A default button with a window on a form becomes the form's active control.
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int value) { modalResult_ = value; }
  // Two pixels lower.
  bool Small() const { return small_; }
  void SetSmall(bool value);
  // The painting library's alternative look.
  bool NewStyle() const { return newStyle_; }
  void SetNewStyle(bool value);
  TButtonMouse MouseState() const { return mouse_.State(); }

  void ShowAt(int left, int top, int width);
  // Sets the form's modal result to the button's, then fires OnClick.
  void Click() override;

 protected:
  void Paint() override;
  void WndProc(framework::TMessage& message) override;
  void CreateWnd() override;
  void Loaded() override;
  void TextChanged() override;
  void FontChanged() override;
  void Resize() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                 int y) override;
  void MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x,
               int y) override;
  LRESULT DialogKey(WORD key, framework::TShiftState shift) override;

 private:
  void FitHeight();
  void ApplyDefault();

  bool default_ = false;
  bool cancel_ = false;
  int modalResult_ = framework::mrNone;
  bool small_ = false;
  bool newStyle_ = false;
  bool fitting_ = false;
  ButtonMouseModel mouse_;
};

}  // namespace tessaroxa::controls

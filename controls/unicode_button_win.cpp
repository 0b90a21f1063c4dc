/*
 * Implements a push button that fits its height to its caption, tracks the mouse in a model that
 * drives painting, and acts as a form's default or cancel button. Load, text, font and size
 * changes all lead to FitHeight, which asks ButtonHeight for a height and resizes only when it
 * differs. Mouse events update mouse_ and invalidate, so Paint hands the current state to the
 * painting library. Click can come from the mouse, from an accelerator character or from Enter or
 * Escape through DialogKey. It records the click in mouse_, sends the modal result to the
 * top-level form, then runs the inherited click.
 */
#include "controls/unicode_button_win.h"

#include <string>

#include "ctlpaint/paintvane.h"
#include "framework/messages_win.h"
#include "framework/shortcuts.h"

namespace tessaroxa::controls {

namespace {

framework::TCustomForm* TopLevelForm(framework::TControl* control) {
  // Null when the top level is not a form, so every caller checks the result.
  return dynamic_cast<framework::TCustomForm*>(control->TopLevel());
}

}  // namespace

TQelUnicodeButton::TQelUnicodeButton(framework::TComponent* owner) : TCustomWinControl(owner) {
  SetControlStyle(framework::csCaptureMouse | framework::csClickEvents |
                  framework::csDoubleClicks | framework::csOpaque);
  SetTabStop(true);
  SetBounds(Left(), Top(), 75, 23);
}

void TQelUnicodeButton::SetDefault(bool value) {
  default_ = value;
  ApplyDefault();
}

void TQelUnicodeButton::ApplyDefault() {
  // Needs a window handle, so a default set before the window exists is applied later by
  // CreateWnd.
  if (!default_ || !HandleAllocated()) return;
  framework::TCustomForm* form = TopLevelForm(this);
  if (!form) return;
  form->SetActiveControl(this);
  // Tells the form its focus changed, passing the now-active control as the lParam.
  form->Perform(framework::CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TQelUnicodeButton::SetSmall(bool value) {
  if (value == small_) return;
  small_ = value;
  FitHeight();
}

void TQelUnicodeButton::SetNewStyle(bool value) {
  if (value == newStyle_) return;
  newStyle_ = value;
  Invalidate();
}

void TQelUnicodeButton::ShowAt(int left, int top, int width) {
  SetBounds(left, top, width, Height());
  Show();
}

void TQelUnicodeButton::FitHeight() {
  // SetBounds below triggers Resize, which calls back here; the flag stops that re-entry.
  if (fitting_) return;
  const std::wstring caption = Text();
  SIZE size{};
  if (!caption.empty()) GetTextSize(&size, Font().Handle(), caption.c_str());
  // For an empty caption size.cy stays 0 and the empty flag is passed, so ButtonHeight decides
  // without a measured text height.
  const int height = ButtonHeight(size.cy, caption.empty(), small_, Height());
  // When the height already fits, only a repaint is needed, since the caption or font may still
  // have changed.
  if (height == Height()) {
    Invalidate();
    return;
  }
  fitting_ = true;
  SetBounds(Left(), Top(), Width(), height);
  fitting_ = false;
}

void TQelUnicodeButton::Click() {
  mouse_.Clicked();
  Invalidate();
  if (framework::TCustomForm* form = TopLevelForm(this))
    form->Perform(framework::CM_MODALRESULT, static_cast<WPARAM>(modalResult_), 0);
  TCustomWinControl::Click();
}

void TQelUnicodeButton::Paint() {
  const RECT r = ClientRect();
  const std::wstring caption = Text();
  QelUnicodeButtonPaint(CanvasDC(), Font().Handle(), framework::ColorToRGB(Font().Color()),
                        Enabled(), Focused(), newStyle_, static_cast<BYTE>(mouse_.State()), r.left,
                        r.top, r.right, r.bottom, caption.c_str());
}

void TQelUnicodeButton::WndProc(framework::TMessage& message) {
  switch (message.msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomWinControl::WndProc(message);
      Invalidate();
      return;
    case framework::CM_DIALOGCHAR:
      // Stays 0 unless the character is this caption's accelerator and the button is enabled and
      // focusable.
      message.result = 0;
      if (!framework::IsAccel(static_cast<wchar_t>(message.wParam), Text()) || !Enabled() ||
          !CanFocus())
        return;
      Click();
      message.result = 1;
      return;
  }
  TCustomWinControl::WndProc(message);
}

void TQelUnicodeButton::CreateWnd() {
  TCustomWinControl::CreateWnd();
  ApplyDefault();
}

void TQelUnicodeButton::Loaded() {
  TCustomWinControl::Loaded();
  FitHeight();
}

void TQelUnicodeButton::TextChanged() {
  TCustomWinControl::TextChanged();
  FitHeight();
}

void TQelUnicodeButton::FontChanged() {
  TCustomWinControl::FontChanged();
  FitHeight();
}

void TQelUnicodeButton::Resize() {
  TCustomWinControl::Resize();
  FitHeight();
}

void TQelUnicodeButton::MouseEnter() {
  mouse_.Enter(Enabled());
  Invalidate();
  TCustomWinControl::MouseEnter();
}

void TQelUnicodeButton::MouseLeave() {
  mouse_.Leave();
  Invalidate();
  TCustomWinControl::MouseLeave();
}

void TQelUnicodeButton::MouseDown(framework::TMouseButton button, framework::TShiftState shift,
                                  int x, int y) {
  // Only the left button changes the mouse model; other buttons go straight to the inherited
  // handler.
  if (button == framework::TMouseButton::Left) {
    mouse_.LeftDown();
    if (CanFocus()) SetFocus();
    Invalidate();
  }
  TCustomWinControl::MouseDown(button, shift, x, y);
}

void TQelUnicodeButton::MouseUp(framework::TMouseButton button, framework::TShiftState shift,
                                int x, int y) {
  if (button == framework::TMouseButton::Left) {
    // The framework decides the click (pressed here, released inside).
    mouse_.LeftUp();
    Invalidate();
  }
  TCustomWinControl::MouseUp(button, shift, x, y);
}

LRESULT TQelUnicodeButton::DialogKey(WORD key, framework::TShiftState shift) {
  // Enter belongs to a default button and Escape to a cancel button; any other key returns 0.
  const bool mine = (key == VK_RETURN && default_) || (key == VK_ESCAPE && cancel_);
  // Any Shift, Ctrl or Alt modifier turns the key down, so Ctrl+Enter returns 0 even on the
  // default button.
  if (!mine || (shift & (framework::ssShift | framework::ssCtrl | framework::ssAlt)) ||
      !CanFocus())
    return 0;
  Click();
  return 1;
}

}  // namespace tessaroxa::controls

/*
 * TCheckBox and TButton wrap the platform BUTTON class: CreateParams picks the style, clicks come
 * back as CN_COMMAND with BN_CLICKED, and CM_DIALOGCHAR lets the accelerator of the caption act as
 * a click. The check box keeps checked_ as a copy of the window's state, saved in SaveWindowState
 * and put back in RestoreWindowState, so it lasts while there is no window. The button passes its
 * modal result to its top-level form before its click handler runs.
 */
#include "framework/std_controls_win.h"

#include <algorithm>

#include "framework/shortcuts.h"

namespace tessaroxa::framework {

// ---- TCheckBox ----

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetParentColor(true);
  width_ = 97;
  height_ = 17;
}

void TCheckBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = L"BUTTON";
  params.className = L"TxCheckBox";
  params.style |= BS_AUTOCHECKBOX;
}

bool TCheckBox::Checked() const {
  // With a window its check state is read from it; checked_ answers only while there is none.
  if (!HandleAllocated()) return checked_;
  return SendMessageW(const_cast<TCheckBox*>(this)->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool value) {
  checked_ = value;
  if (HandleAllocated())
    SendMessageW(Handle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SaveWindowState() {
  TWinControl::SaveWindowState();
  // The state is copied out before the window goes, for RestoreWindowState to put back on the next
  // one.
  checked_ = SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::RestoreWindowState() {
  SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::WndProc(TMessage& message) {
  if (message.msg == CN_COMMAND) {
    if (HIWORD(message.wParam) == BN_CLICKED) {
      // BS_AUTOCHECKBOX has toggled itself already, so the new state is read back before Click
      // runs.
      checked_ = Checked();
      Click();
    }
    return;
  }
  if (message.msg == CM_DIALOGCHAR) {
    message.result = 0;
    if (!IsAccel(static_cast<wchar_t>(message.wParam), Text()) || !Enabled()) return;
    if (CanFocus()) SetFocus();
    // Setting the check with BM_SETCHECK sends no BN_CLICKED, so the box toggles and calls Click
    // itself; result 1 tells the sender the character was used.
    SetChecked(!Checked());
    Click();
    message.result = 1;
    return;
  }
  TWinControl::WndProc(message);
}

// ---- TButton ----

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  width_ = 75;
  height_ = 25;
}

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = L"BUTTON";
  params.className = L"TxButton";
  params.style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool value) {
  if (value == default_) return;
  default_ = value;
  // BM_SETSTYLE with TRUE redraws the button at once in its new style.
  if (HandleAllocated())
    SendMessageW(Handle(), BM_SETSTYLE, value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
  // With no top-level control only the handler runs.
  if (TWinControl* form = TopLevel())
    form->Perform(CM_MODALRESULT, static_cast<WPARAM>(modalResult_), 0);
  TWinControl::Click();
}

LRESULT TButton::DialogKey(WORD key, TShiftState shift) {
  // Enter answers for a default button and Escape for a cancel one, only with no Shift, Ctrl or
  // Alt held and when the button can take focus; 1 means the key was used.
  bool mine = (key == VK_RETURN && default_) || (key == VK_ESCAPE && cancel_);
  if (mine && !(shift & (ssShift | ssCtrl | ssAlt)) && CanFocus()) {
    Click();
    return 1;
  }
  return 0;
}

void TButton::WndProc(TMessage& message) {
  if (message.msg == CN_COMMAND) {
    if (HIWORD(message.wParam) == BN_CLICKED) Click();
    return;
  }
  if (message.msg == CM_DIALOGCHAR) {
    message.result = 0;
    if (!IsAccel(static_cast<wchar_t>(message.wParam), Text()) || !Enabled()) return;
    if (CanFocus()) SetFocus();
    Click();
    message.result = 1;
    return;
  }
  TWinControl::WndProc(message);
}

}  // namespace tessaroxa::framework

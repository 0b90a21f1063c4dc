/*
 * Builds the up-down control and the tool bar on the common-controls library, whose classes are
 * registered once, before either control's first window is created. The up-down keeps its range
 * and position in fields and pushes them into each new window. The tool bar keeps buttons_ as its
 * record of the buttons and adds them to the window in index order. Button i carries command id
 * kFirstToolButtonCommand + i, which is how enable, check and bitmap messages reach it and how a
 * press maps back to it in WndProc. Bound actions and image lists are followed through client
 * callbacks and free notification, so a freed list or action is dropped.
 */
#include "framework/comctl_controls_win.h"

#include <algorithm>

#include <commctrl.h>

namespace tessaroxa::framework {

namespace {

// Button i gets command id 1000 + i; a command with id 1003 maps back to button 3.
constexpr int kFirstToolButtonCommand = 1000;

void InitCommonControlClasses() {
  // A function-local static runs its initializer only once, so the classes are registered on first
  // use; the result is not otherwise used.
  static bool done = [] {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    return InitCommonControlsEx(&init) != FALSE;
  }();
  (void)done;
}

}  // namespace

// ---- TUpDown ----

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) {
  width_ = 17;
  height_ = 25;
}

void TUpDown::CreateParams(TCreateParams& params) {
  InitCommonControlClasses();
  TWinControl::CreateParams(params);
  params.baseClass = UPDOWN_CLASSW;
  params.className = L"TxUpDown";
  // The orientation is fixed when the window is created; SetOrientation recreates the window to
  // change it.
  if (orientation_ == TUDOrientation::Horizontal) params.style |= UDS_HORZ;
}

void TUpDown::RestoreWindowState() {
  // The new window takes the range and position kept in fields by SetRange, SetPosition and
  // SaveWindowState.
  SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  SendMessageW(Handle(), UDM_SETPOS32, 0, position_);
}

void TUpDown::SaveWindowState() {
  TWinControl::SaveWindowState();
  // The position is read before the window goes, so RestoreWindowState can put it back.
  position_ = Position();
}

void TUpDown::SetRange(int min, int max) {
  // The values are stored as given; min is not checked against max.
  min_ = min;
  max_ = max;
  if (HandleAllocated()) SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(min), max);
}

int TUpDown::Position() const {
  if (!HandleAllocated()) return position_;
  return static_cast<int>(SendMessageW(const_cast<TUpDown*>(this)->Handle(), UDM_GETPOS32, 0, 0));
}

void TUpDown::SetPosition(int value) {
  position_ = value;
  if (HandleAllocated()) SendMessageW(Handle(), UDM_SETPOS32, 0, value);
}

void TUpDown::SetOrientation(TUDOrientation value) {
  if (value == orientation_) return;
  orientation_ = value;
  RecreateWnd();
}

void TUpDown::ClickButton(TUDBtnType button) {
  if (OnClickButton) OnClickButton(this, button);
}

void TUpDown::WndProc(TMessage& message) {
  if (message.msg == CN_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(message.lParam);
    // The sign of iDelta picks the button: a positive step reports Next, anything else reports
    // Prev.
    if (header->code == static_cast<UINT>(UDN_DELTAPOS)) {
      auto* change = reinterpret_cast<NMUPDOWN*>(message.lParam);
      ClickButton(change->iDelta > 0 ? TUDBtnType::Next : TUDBtnType::Prev);
    }
    // A result of 0 lets the control go ahead with the step; every other notice is also answered
    // 0.
    message.result = 0;
    return;
  }
  TWinControl::WndProc(message);
}

// ---- TToolBar ----

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
  height_ = 29;
  SetAlign(TAlign::Top);
}

void TToolBar::CreateParams(TCreateParams& params) {
  InitCommonControlClasses();
  TWinControl::CreateParams(params);
  params.baseClass = TOOLBARCLASSNAMEW;
  params.className = L"TxToolBar";
  // CCS_NORESIZE and CCS_NOPARENTALIGN stop the platform from sizing or placing the bar, leaving
  // layout to the framework's bounds and the TAlign::Top set in the constructor.
  params.style |= TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
}

void TToolBar::RestoreWindowState() {
  HWND window = Handle();
  // The structure size is sent before any button is added.
  SendMessageW(window, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  if (images_)
    SendMessageW(window, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_->Handle()));
  if (disabledImages_) {
    SendMessageW(window, TB_SETDISABLEDIMAGELIST, 0,
                 reinterpret_cast<LPARAM>(disabledImages_->Handle()));
  }
  if (hotImages_)
    SendMessageW(window, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(hotImages_->Handle()));
  // Buttons are added in index order, so the window's i-th button carries command id 1000 + i.
  for (int i = 0; i < ButtonCount(); ++i) AddToWindow(i);
}

void TToolBar::AddToWindow(int index) {
  const TToolButton& button = buttons_[static_cast<size_t>(index)];
  TBBUTTON item{};
  // A separator shows no image, so it gets 0 instead of the button's imageIndex.
  item.iBitmap = button.style == TToolButtonStyle::Separator ? 0 : button.imageIndex;
  item.idCommand = kFirstToolButtonCommand + index;
  item.fsState = static_cast<BYTE>((button.enabled ? TBSTATE_ENABLED : 0) |
                                   (button.down ? TBSTATE_CHECKED : 0));
  item.fsStyle = static_cast<BYTE>(button.style == TToolButtonStyle::Separator ? BTNS_SEP
                                   : button.style == TToolButtonStyle::Check   ? BTNS_CHECK
                                                                               : BTNS_BUTTON);
  // -1 means no text; otherwise the control is given a pointer to the caption.
  item.iString = button.caption.empty() ? -1 : reinterpret_cast<INT_PTR>(button.caption.c_str());
  SendMessageW(Handle(), TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&item));
}

int TToolBar::AddButton(const TToolButton& button) {
  // The copy's action is cleared so that SetButtonAction sees a change and binds the real one,
  // registering the bar as a client. With a null action, it returns at once.
  TToolButton added = button;
  added.action = nullptr;
  buttons_.push_back(added);
  int index = ButtonCount() - 1;
  if (HandleAllocated()) AddToWindow(index);
  SetButtonAction(index, button.action);
  return index;
}

void TToolBar::SetButtonAction(int index, TAction* action) {
  if (index < 0 || index >= ButtonCount()) return;
  TAction*& bound = buttons_[static_cast<size_t>(index)].action;
  if (bound == action) return;
  TAction* old = bound;
  bound = action;
  // The old action is released only when no button still uses it. The check runs after rebinding,
  // so this button no longer counts.
  if (old && std::none_of(buttons_.begin(), buttons_.end(),
                          [old](const TToolButton& b) { return b.action == old; }))
    old->RemoveClient(this);
  // One registration per action serves every button bound to it.
  if (action) action->AddClient(this, [this, action] { ActionChanged(action); });
}

// Copies the action's hint, image, enabled and checked state to every button bound to it, going
// through the setters so the window follows.
void TToolBar::ActionChanged(TAction* action) {
  for (int i = 0; i < ButtonCount(); ++i) {
    TToolButton& button = buttons_[static_cast<size_t>(i)];
    if (button.action != action) continue;
    button.hint = action->Hint();
    button.imageIndex = action->ImageIndex();
    SetButtonEnabled(i, action->Enabled());
    SetButtonDown(i, action->Checked());
    if (HandleAllocated())
      SendMessageW(Handle(), TB_CHANGEBITMAP, kFirstToolButtonCommand + i, MAKELPARAM(button.imageIndex, 0));
  }
}

void TToolBar::SetButtonEnabled(int index, bool enabled) {
  if (index < 0 || index >= ButtonCount()) return;
  buttons_[static_cast<size_t>(index)].enabled = enabled;
  // The low word of lParam carries the flag, so true enables and false disables.
  if (HandleAllocated())
    SendMessageW(Handle(), TB_ENABLEBUTTON, kFirstToolButtonCommand + index, MAKELONG(enabled, 0));
}

void TToolBar::SetButtonDown(int index, bool down) {
  if (index < 0 || index >= ButtonCount()) return;
  buttons_[static_cast<size_t>(index)].down = down;
  if (HandleAllocated())
    SendMessageW(Handle(), TB_CHECKBUTTON, kFirstToolButtonCommand + index, MAKELONG(down, 0));
}

void TToolBar::SetButtonHint(int index, const std::wstring& hint) {
  // The hint is only stored; nothing is sent to the window.
  if (index >= 0 && index < ButtonCount()) buttons_[static_cast<size_t>(index)].hint = hint;
}

void TToolBar::SetImages(TImageList* images) {
  // The watch moves from the old list to the new one, so a freed list is reported through
  // Notification.
  if (images_) images_->RemoveFreeNotification(this);
  images_ = images;
  if (images_) images_->FreeNotification(this);
  if (HandleAllocated()) {
    SendMessageW(Handle(), TB_SETIMAGELIST, 0,
                 images ? reinterpret_cast<LPARAM>(images->Handle()) : 0);
  }
}

void TToolBar::SetDisabledImages(TImageList* images) {
  if (disabledImages_) disabledImages_->RemoveFreeNotification(this);
  disabledImages_ = images;
  if (disabledImages_) disabledImages_->FreeNotification(this);
  if (HandleAllocated()) {
    SendMessageW(Handle(), TB_SETDISABLEDIMAGELIST, 0,
                 images ? reinterpret_cast<LPARAM>(images->Handle()) : 0);
  }
}

void TToolBar::SetHotImages(TImageList* images) {
  if (hotImages_) hotImages_->RemoveFreeNotification(this);
  hotImages_ = images;
  if (hotImages_) hotImages_->FreeNotification(this);
  if (HandleAllocated()) {
    SendMessageW(Handle(), TB_SETHOTIMAGELIST, 0,
                 images ? reinterpret_cast<LPARAM>(images->Handle()) : 0);
    // The bar is repainted so the change of hot pictures shows at once.
    InvalidateRect(Handle(), nullptr, TRUE);
  }
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != TOperation::Remove) return;
  // A freed list is cleared through its setter, so the window drops it as well.
  if (component == images_) SetImages(nullptr);
  if (component == disabledImages_) SetDisabledImages(nullptr);
  if (component == hotImages_) SetHotImages(nullptr);
  for (TToolButton& button : buttons_) {
    // A freed action is unbound from every button that used it.
    if (button.action == component) button.action = nullptr;
  }
}

void TToolBar::ClickButton(int index) {
  if (index < 0 || index >= ButtonCount()) return;
  TToolButton& button = buttons_[static_cast<size_t>(index)];
  if (!button.enabled || button.style == TToolButtonStyle::Separator) return;
  // For a check button, the platform has already toggled the state, so down is read back from the
  // window.
  if (button.style == TToolButtonStyle::Check && HandleAllocated()) {
    button.down = SendMessageW(Handle(), TB_ISBUTTONCHECKED, kFirstToolButtonCommand + index, 0) != 0;
  }
  // A bound action takes the place of onClick; the button's own handler does not run.
  if (button.action) {
    button.action->Execute();
    return;
  }
  if (button.onClick) button.onClick(index);
}

void TToolBar::WndProc(TMessage& message) {
  if (message.msg == CN_COMMAND) {
    // Each command is taken as a button press. An id below 1000 gives a negative index, which
    // ClickButton rejects.
    ClickButton(static_cast<int>(LOWORD(message.wParam)) - kFirstToolButtonCommand);
    return;
  }
  TWinControl::WndProc(message);
}

}  // namespace tessaroxa::framework

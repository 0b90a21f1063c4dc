/*
 * Implements custom-painted controls, top-level and MDI forms, and the screen cursor. A
 * TCustomControl lends its canvas to a device context only for the length of one Paint call.
 * TCustomForm builds its window styles from its border and form style, and follows its active
 * control, menu and MDI parent through free notifications so that freed objects are dropped.
 * Shortcuts go through OnShortCut, then the menu, then action lists the form owns, then the MDI
 * frame. Close and ShowModal both pass through CloseQuery, OnClose and a TCloseAction; ShowModal
 * runs its own message loop with the thread's other windows disabled. TScreen resolves cursor ids
 * through a table of overrides before the system cursors.
 */
#include "framework/controls_private_win.h"

#include <windowsx.h>

#include <algorithm>

#include "framework/application_win.h"
#include "framework/menus_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"

namespace tessaroxa::framework {

// ---- TCustomControl ----

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
  controlStyle_ = csClickEvents | csCaptureMouse | csDoubleClicks | csAcceptsControls | csOpaque;
}

// With no device context attached, the canvas's own destructor has no context to put objects back
// into.
TCustomControl::~TCustomControl() { canvas_.SetHandle(nullptr); }

void TCustomControl::PaintWindow(HDC dc) {
  canvas_.SetHandle(dc);
  canvas_.SetFont(Font());
  canvas_.Brush().color = Color();
  canvas_.Brush().clear = false;
  Paint();
  // Detaching restores the context's original objects and frees the pen and brush made during
  // Paint before the context goes back to the caller.
  canvas_.SetHandle(nullptr);
}

// ---- TCustomForm ----

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  // A form starts hidden and appears only through Show or ShowModal.
  visible_ = false;
  controlStyle_ = csAcceptsControls;
  width_ = 320;
  height_ = 240;
}

TCustomForm::~TCustomForm() {
  // Before BeginDestruction: it drops the watch on the menu before freeing what the form
  // owns, so the menu could not tell the form it went.
  SetMenu(nullptr);
  // Unlinks from the frame's child list and its notifications, so the frame never reaches a freed
  // child.
  if (mdiParent_) {
    auto& siblings = mdiParent_->mdiChildren_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mdiParent_->RemoveFreeNotification(this);
    mdiParent_ = nullptr;
  }
  BeginDestruction();
  // Clears the application's main form so it is not left pointing at this object.
  if (Application().MainForm() == this) Application().SetMainForm(nullptr);
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.className = L"TxForm";
  switch (borderStyle_) {
    case TFormBorderStyle::Dialog:
      // The style is replaced rather than combined, so a dialog frame has no sizing border and no
      // minimise or maximise boxes.
      params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
      params.exStyle |= WS_EX_DLGMODALFRAME;
      break;
    case TFormBorderStyle::None:
      params.style = WS_POPUP | WS_CLIPCHILDREN;
      break;
    case TFormBorderStyle::ToolWindow:
      params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
      params.exStyle |= WS_EX_TOOLWINDOW;
      break;
    case TFormBorderStyle::SizeToolWin:
      params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
      params.exStyle |= WS_EX_TOOLWINDOW;
      break;
    case TFormBorderStyle::Sizeable:
      break;
  }
  if (formStyle_ == TFormStyle::StayOnTop) params.exStyle |= WS_EX_TOPMOST;
  // MDIChild styles apply only when an MDI parent is set; without one the form is made like any
  // other form.
  if (formStyle_ == TFormStyle::MDIChild && mdiParent_) {
    params.style = WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    params.exStyle |= WS_EX_MDICHILD;
    params.parentWindow = mdiParent_->ClientHandle();
  } else if (!Parent()) {
    // Forms are owned by the application's hidden window: one title, one taskbar entry.
    params.parentWindow = Application().Handle();
  }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  if (value == formStyle_) return;
  formStyle_ = value;
  if (HandleAllocated()) RecreateWnd();
}

TWindowState TCustomForm::WindowState() const {
  // Without a handle or while hidden, the stored value is the answer, since iconic and zoomed
  // states only describe a shown window.
  if (!HandleAllocated() || !visible_) return windowState_;
  HWND window = const_cast<TCustomForm*>(this)->Handle();
  if (IsIconic(window)) return TWindowState::Minimized;
  if (IsZoomed(window)) return TWindowState::Maximized;
  return TWindowState::Normal;
}

void TCustomForm::SetWindowState(TWindowState value) {
  // Stored first, so a hidden form takes the state when it is shown, through VisibleChanged.
  windowState_ = value;
  if (!HandleAllocated() || !visible_) return;
  HWND window = Handle();
  switch (value) {
    case TWindowState::Minimized:
      // An MDI child's frame minimises it inside the client area.
      ShowWindow(window, SW_MINIMIZE);
      break;
    case TWindowState::Maximized:
      // An MDI child is maximised by its client window, which keeps the frame's menu bar and
      // buttons in step.
      if (formStyle_ == TFormStyle::MDIChild && mdiParent_ && mdiParent_->ClientHandle())
        SendMessageW(mdiParent_->ClientHandle(), WM_MDIMAXIMIZE,
                     reinterpret_cast<WPARAM>(window), 0);
      else
        ShowWindow(window, SW_MAXIMIZE);
      break;
    case TWindowState::Normal:
      ShowWindow(window, SW_RESTORE);
      break;
  }
}

void TCustomForm::VisibleChanged() {
  TWinControl::VisibleChanged();
  // Normal is skipped because showing already gives a normal window.
  if (visible_ && windowState_ != TWindowState::Normal) SetWindowState(windowState_);
  // A child shown in an MDI frame becomes its active child.
  if (visible_ && formStyle_ == TFormStyle::MDIChild && mdiParent_ &&
      mdiParent_->ClientHandle() && HandleAllocated())
    SendMessageW(mdiParent_->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Handle()),
                 0);
  if (visible_ && OnShow) OnShow(this);
  if (!visible_ && OnHide) OnHide(this);
}

int TCustomForm::ShowCommand() const {
  // SW_SHOWNA shows the window without taking activation from the current one.
  return activatesWhenShown_ ? TWinControl::ShowCommand() : SW_SHOWNA;
}

void TCustomForm::PaintWindow(HDC dc) { (void)dc; }

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) return;
  if (activeControl_) activeControl_->RemoveFreeNotification(this);
  activeControl_ = control;
  // The notification lets Notification clear activeControl_ when the control is freed.
  if (control) control->FreeNotification(this);
}

void TCustomForm::SetModalResult(int value) {
  modalResult_ = value;
  // Wakes the application so the ShowModal loop gets back from HandleMessage and sees the new
  // result.
  if (modal_) Application().WakeUp();
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu == menu_) return;
  if (menu_) {
    menu_->SetWindow(nullptr);
    menu_->RemoveFreeNotification(this);
    if (HandleAllocated()) ::SetMenu(Handle(), nullptr);
  }
  menu_ = menu;
  if (menu_) {
    menu_->FreeNotification(this);
    if (HandleAllocated()) menu_->SetWindow(Handle());
  }
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != TOperation::Remove) return;
  if (component == activeControl_) activeControl_ = nullptr;
  if (component == menu_) {
    // Takes the freed menu off the window so the window is not left with a destroyed menu.
    if (HandleAllocated()) ::SetMenu(Handle(), nullptr);
    menu_ = nullptr;
  }
  if (component == mdiParent_) mdiParent_ = nullptr;
  // Any removed component is also dropped from the children list that an MDI frame keeps.
  mdiChildren_.erase(std::remove(mdiChildren_.begin(), mdiChildren_.end(), component),
                     mdiChildren_.end());
}

bool TCustomForm::IsShortCut(WORD key, TShiftState shift) {
  // A modifier key pressed alone is never a shortcut.
  if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return false;
  bool handled = false;
  if (OnShortCut) OnShortCut(this, key, shift, handled);
  if (handled) return true;
  TShortCut shortCut =
      MakeShortCut(key, (shift & ssShift) != 0, (shift & ssCtrl) != 0, (shift & ssAlt) != 0);
  if (menu_ && menu_->IsShortCut(shortCut)) return true;
  for (TActionList* list : ActionListsOwnedBy(this)) {
    if (list->IsShortCut(shortCut)) return true;
  }
  // For example Ctrl+S in a child that binds nothing to it reaches the frame's menu and action
  // lists.
  if (formStyle_ == TFormStyle::MDIChild && mdiParent_) return mdiParent_->IsShortCut(key, shift);
  return false;
}

LRESULT TCustomForm::DialogKey(WORD key, TShiftState shift) {
  // Tab without Ctrl or Alt moves focus, backwards with Shift, and is reported handled.
  if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
    SelectNext(activeControl_, !(shift & ssShift));
    return 1;
  }
  return TWinControl::DialogKey(key, shift);
}

bool TCustomForm::CloseQuery() {
  // A frame asks every child first; the first refusal stops the close before the frame's own
  // OnCloseQuery runs.
  if (formStyle_ == TFormStyle::MDIForm) {
    for (TCustomForm* child : MDIChildList()) {
      if (!child->CloseQuery()) return false;
    }
  }
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
  if (modal_) {
    // The modal loop asks OnCloseQuery and OnClose.
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action =
      formStyle_ == TFormStyle::MDIChild ? TCloseAction::Free : TCloseAction::Hide;
  DoClose(action);
  switch (action) {
    case TCloseAction::None:
      return;
    case TCloseAction::Hide:
      Hide();
      break;
    case TCloseAction::Minimize:
      SetWindowState(TWindowState::Minimized);
      // Minimize and None return here, so only hiding or freeing the main form ends the
      // application.
      return;
    case TCloseAction::Free:
      // The frame activates the next child only while this one still shows.
      if (mdiParent_ && mdiParent_->ActiveMDIChild() == this) mdiParent_->Next();
      Hide();
      Release();
      break;
  }
  if (Application().MainForm() == this) Application().Terminate();
}

// The form is handed to the application instead of deleted here, since Close can run inside the
// form's own message handling.
void TCustomForm::Release() { Application().ReleaseLater(this); }

namespace {

struct ModalWindows {
  HWND self;
  std::vector<HWND> disabled;
};

BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM data) {
  auto* modal = reinterpret_cast<ModalWindows*>(data);
  // Windows that are already disabled are not collected, so restore later re-enables only what
  // this call disabled.
  if (window != modal->self && IsWindowVisible(window) && IsWindowEnabled(window))
    modal->disabled.push_back(window);
  return TRUE;
}

}  // namespace

int TCustomForm::ShowModal() {
  // Returns mrNone without showing when the form is already modal, already visible, disabled or
  // has no window.
  if (modal_ || visible_ || !enabled_ || !Handle()) return mrNone;
  // Any window holding the mouse capture is told to cancel, so a drag ends before the other
  // windows are disabled.
  if (GetCapture()) SendMessageW(GetCapture(), WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  HWND previous = GetActiveWindow();
  ModalWindows windows{Handle(), {}};
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow,
                    reinterpret_cast<LPARAM>(&windows));
  for (HWND window : windows.disabled) EnableWindow(window, FALSE);
  modal_ = true;
  modalResult_ = mrNone;
  // The same restore runs on the normal path and on an exception, so other windows are never left
  // disabled.
  auto restore = [&] {
    modal_ = false;
    // Enable the others before hiding, so the platform activates one of them.
    for (HWND window : windows.disabled) {
      if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    Hide();
    if (previous && IsWindow(previous)) SetActiveWindow(previous);
  };
  try {
    Show();
    // When a result appears, OnCloseQuery or OnClose may veto it by putting mrNone back; for
    // example a button sets mrOk, OnCloseQuery refuses, and the loop keeps running.
    while (modalResult_ == mrNone) {
      Application().HandleMessage();
      if (Application().Terminated()) {
        modalResult_ = mrCancel;
        break;
      }
      if (modalResult_ == mrNone) continue;
      // Only None vetoes here; any other action ends the loop and the form is hidden by restore.
      TCloseAction action = TCloseAction::Hide;
      if (!CloseQuery()) {
        modalResult_ = mrNone;
        continue;
      }
      DoClose(action);
      if (action == TCloseAction::None) modalResult_ = mrNone;
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return modalResult_;
}

bool TCustomForm::HandleFormMessage(TMessage& message) {
  switch (message.msg) {
    case CM_FOCUSCHANGED:
      // The lParam carries the control that has just received focus.
      SetActiveControl(reinterpret_cast<TWinControl*>(message.lParam));
      return true;
    case CM_MODALRESULT:
      SetModalResult(static_cast<int>(message.wParam));
      return true;
    case CM_SHORTCUT:
      message.result =
          IsShortCut(static_cast<WORD>(message.wParam), static_cast<TShiftState>(message.lParam));
      return true;
    case WM_CLOSE:
      Close();
      // Close does the work, and returning true keeps the default handling from destroying the
      // window.
      message.result = 0;
      return true;
    case WM_SETFOCUS:
      // Activating the form gives the focus back to the control that had it.
      if (activeControl_ && activeControl_->CanFocus() && activeControl_->HandleAllocated()) {
        ::SetFocus(activeControl_->Handle());
        return true;
      }
      return false;
    case WM_ACTIVATE:
      if (LOWORD(message.wParam) != WA_INACTIVE) {
        if (OnActivate) OnActivate(this);
      } else if (OnDeactivate) {
        OnDeactivate(this);
      }
      // Activation messages return false so the default processing still runs after the events.
      return false;
    case WM_MDIACTIVATE:
      if (formStyle_ == TFormStyle::MDIChild && HandleAllocated()) {
        // The lParam is the child being activated and the wParam the child being deactivated.
        if (reinterpret_cast<HWND>(message.lParam) == Handle() && OnActivate) OnActivate(this);
        if (reinterpret_cast<HWND>(message.wParam) == Handle() && OnDeactivate)
          OnDeactivate(this);
      }
      return false;
    case WM_ACTIVATEAPP:
      Application().ActivateChanged(message.wParam != 0);
      return false;
    case WM_DESTROY:
      // The platform destroys a window's menu with it; the menu object owns its handle.
      if (menu_) ::SetMenu(Handle(), nullptr);
      // The MDI client window is a child of the form and goes with it.
      clientHandle_ = nullptr;
      return false;
  }
  return false;
}

void TCustomForm::WndProc(TMessage& message) {
  // Menu messages are offered first; the form's own handling runs only if the menu does not take
  // them.
  if (framework::HandleMenuMessage(message.msg, message.wParam, message.lParam, message.result)) return;
  if (HandleFormMessage(message)) return;
  TWinControl::WndProc(message);
  // After the default size handling, the MDI client is laid out again to fit the new client area.
  if (message.msg == WM_SIZE && clientHandle_) PlaceClient();
}

// ---- TScreen ----

void TScreen::SetCursor(int cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  // Any cursor other than crDefault is set at once.
  if (cursor != crDefault) {
    ::SetCursor(CursorHandle(cursor));
    return;
  }
  // For crDefault, the window under the mouse gets WM_SETCURSOR as if the mouse had moved in its
  // client area, so it sets its own cursor again.
  POINT point = CursorPos();
  if (HWND window = WindowFromPoint(point)) {
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

HCURSOR TScreen::CursorHandle(int cursor) const {
  // Overrides come first; an id in neither the table nor the switch gets the arrow, for example
  // crIBeam with no entry gives IDC_IBEAM.
  for (const auto& entry : table_) {
    if (entry.first == cursor) return entry.second;
  }
  const wchar_t* id = IDC_ARROW;
  switch (cursor) {
    case crCross:
      id = IDC_CROSS;
      break;
    case crIBeam:
      id = IDC_IBEAM;
      break;
    case crSizeAll:
      id = IDC_SIZEALL;
      break;
    case crSizeNESW:
      id = IDC_SIZENESW;
      break;
    case crSizeNS:
      id = IDC_SIZENS;
      break;
    case crSizeNWSE:
      id = IDC_SIZENWSE;
      break;
    case crSizeWE:
      id = IDC_SIZEWE;
      break;
    case crHourGlass:
      id = IDC_WAIT;
      break;
    case crNo:
      id = IDC_NO;
      break;
    case crHandPoint:
      id = IDC_HAND;
      break;
    default:
      break;
  }
  return LoadCursorW(nullptr, id);
}

void TScreen::SetCursorHandle(int cursor, HCURSOR handle) {
  // An id already in the table has its handle replaced; a new id is appended.
  for (auto& entry : table_) {
    if (entry.first == cursor) {
      entry.second = handle;
      return;
    }
  }
  table_.emplace_back(cursor, handle);
}

TScreen& Screen() {
  // Built on the first call and shared by every later caller.
  static TScreen screen;
  return screen;
}

}  // namespace tessaroxa::framework

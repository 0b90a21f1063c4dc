#include "framework/controls_private_win.h"

#include <windowsx.h>

#include <algorithm>

#include "framework/module_win.h"
#include "framework/services_win.h"

namespace framework {

using namespace detail;

// ---- TCustomControl ----

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
  controlStyle_ = csClickEvents | csCaptureMouse | csDoubleClicks | csAcceptsControls | csOpaque;
}

TCustomControl::~TCustomControl() { canvas_.SetHandle(nullptr); }

void TCustomControl::PaintWindow(HDC dc) {
  canvas_.SetHandle(dc);
  canvas_.SetFont(Font());
  canvas_.Brush().color = Color();
  canvas_.Brush().clear = false;
  Paint();
  canvas_.SetHandle(nullptr);
}

// ---- TCustomForm ----

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  visible_ = false;
  controlStyle_ = csAcceptsControls;
  width_ = 320;
  height_ = 240;
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.className = L"TxForm";
  if (borderStyle_ == TFormBorderStyle::Dialog) {
    params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    params.exStyle |= WS_EX_DLGMODALFRAME;
  } else if (borderStyle_ == TFormBorderStyle::None) {
    params.style = WS_POPUP | WS_CLIPCHILDREN;
  }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  RecreateWnd();
}

void TCustomForm::PaintWindow(HDC dc) { (void)dc; }

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) return;
  if (activeControl_) activeControl_->RemoveFreeNotification(this);
  activeControl_ = control;
  if (control) control->FreeNotification(this);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == TOperation::Remove && component == activeControl_) activeControl_ = nullptr;
}

LRESULT TCustomForm::DialogKey(WORD key, TShiftState shift) {
  if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
    SelectNext(activeControl_, !(shift & ssShift));
    return 1;
  }
  return TWinControl::DialogKey(key, shift);
}

void TCustomForm::WndProc(TMessage& message) {
  switch (message.msg) {
    case CM_FOCUSCHANGED:
      SetActiveControl(reinterpret_cast<TWinControl*>(message.lParam));
      return;
    case CM_MODALRESULT:
      modalResult_ = static_cast<int>(message.wParam);
      return;
    case WM_SETFOCUS:
      // Activating the form gives the focus back to the control that had it.
      if (activeControl_ && activeControl_->CanFocus() && activeControl_->HandleAllocated()) {
        ::SetFocus(activeControl_->Handle());
        return;
      }
      break;
  }
  TWinControl::WndProc(message);
}

// ---- TScreen ----

void TScreen::SetCursor(int cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  if (cursor != crDefault) {
    ::SetCursor(CursorHandle(cursor));
    return;
  }
  POINT point = CursorPos();
  if (HWND window = WindowFromPoint(point)) {
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

HCURSOR TScreen::CursorHandle(int cursor) const {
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
  for (auto& entry : table_) {
    if (entry.first == cursor) {
      entry.second = handle;
      return;
    }
  }
  table_.emplace_back(cursor, handle);
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

}  // namespace framework

/*
 * Handles the input and window messages of a TWinControl. WndProc first offers each message for
 * reflection back to the child window that sent it, then dispatches by message. Mouse messages go
 * through RouteMouse, which keeps the hovered control in gMouseControl and forwards the message,
 * with coordinates made relative, to a windowless child under the point or holding capture. Keys
 * go through HandleKeyDown: form shortcuts, then OnKeyDown, then dialog keys. swallowDialogChar_
 * links a key consumed there to the character message that follows, which is then dropped.
 * Unconsumed messages fall through to TControl::WndProc.
 */
#include "framework/controls_private_win.h"

#include <windowsx.h>

#include <algorithm>

#include "framework/module_win.h"
#include "framework/services_win.h"

namespace tessaroxa::framework {

using namespace detail;

void TWinControl::SetMouseControl(TControl* control) {
  // Returning on no change keeps repeated WM_MOUSEMOVE over one control from sending leave and
  // enter pairs.
  if (control == gMouseControl) return;
  TControl* old = gMouseControl;
  gMouseControl = control;
  // gMouseControl is set before either notice, so both handlers already see the new hovered
  // control; leave is always sent before enter.
  if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
  if (control) control->Perform(CM_MOUSEENTER, 0, 0);
}

void TWinControl::RouteMouse(TMessage& message) {
  POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
  if (message.msg == WM_MOUSEMOVE) {
    RECT client = ClientRect();
    TControl* hovered = nullptr;
    // A point outside the client area means nothing is hovered, so the previous control gets
    // CM_MOUSELEAVE.
    if (PtInRect(&client, point)) {
      hovered = ControlAtPos(point);
      if (!hovered) hovered = this;
    }
    SetMouseControl(hovered);
    if (hovered) {
      // TME_LEAVE asks for a WM_MOUSELEAVE when the pointer leaves this window, which clears the
      // hover state in WndProc.
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, handle_, 0};
      TrackMouseEvent(&track);
    }
  }
  TControl* target = this;
  // A windowless direct child holding capture gets every mouse message of its parent, even away
  // from its bounds; windowed children get their own messages from the platform.
  if (gCaptureControl && gCaptureControl != this && gCaptureControl->parent_ == this &&
      !gCaptureControl->IsWindowed()) {
    target = gCaptureControl;
  } else if (!(gCaptureControl == this)) {
    if (TControl* child = ControlAtPos(point)) target = child;
  }
  if (target != this) {
    TMessage routed = message;
    // Example: a point (50, 30) over a child at left 40, top 20 reaches the child as (10, 10).
    routed.lParam = MAKELPARAM(point.x - target->left_, point.y - target->top_);
    target->WndProc(routed);
    // The result is copied back because the caller returns message.result to the platform.
    message.result = routed.result;
    return;
  }
  HandleMouseMessage(message);
  DefaultHandler(message);
}

// Sends notifications that a child window reports to its parent back to that child as CN_BASE +
// msg. This lets the child handle its own command, notify, colour and owner-draw messages. Returns
// true only when a framework control exists for that child.
bool TWinControl::ReflectNotification(TMessage& message) {
  HWND child = nullptr;
  switch (message.msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      child = reinterpret_cast<HWND>(message.lParam);
      break;
    case WM_NOTIFY:
      child = reinterpret_cast<NMHDR*>(message.lParam)->hwndFrom;
      break;
    case WM_DRAWITEM:
      // A wParam of zero means a menu item, which has no child window.
      if (message.wParam) child = reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam)->hwndItem;
      break;
    case WM_MEASUREITEM:
      // WM_MEASUREITEM carries only the control id, so the child is found among this window's
      // children by id; zero again means a menu.
      if (message.wParam && handle_) child = GetDlgItem(handle_, static_cast<int>(message.wParam));
      break;
    default:
      return false;
  }
  // A message naming this window itself is not reflected to it.
  if (!child || child == handle_) return false;
  TWinControl* control = FromHandle(child);
  if (!control) return false;
  message.result = control->Perform(CN_BASE + message.msg, message.wParam, message.lParam);
  return true;
}

bool TWinControl::HandleSetCursor(TMessage& message) {
  // Only the cursor for this window's own client area is chosen here; other hit-test areas and
  // other windows keep default handling.
  if (reinterpret_cast<HWND>(message.wParam) != handle_ || LOWORD(message.lParam) != HTCLIENT)
    return false;
  int cursor = Screen().Cursor();
  // A screen-wide cursor other than crDefault overrides every control; otherwise the child under
  // the pointer chooses, then this control.
  if (cursor == crDefault) {
    POINT point = ScreenToClient(CursorPos());
    TControl* control = ControlAtPos(point);
    cursor = control ? control->Cursor() : crDefault;
    if (cursor == crDefault) cursor = Cursor();
  }
  // Returning false lets the default window procedure set the class cursor.
  if (cursor == crDefault) return false;
  ::SetCursor(Screen().CursorHandle(cursor));
  // TRUE tells the platform the cursor is set and stops further processing.
  message.result = TRUE;
  return true;
}

bool TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
  // A handler that sets key to 0 consumes the key.
  return key == 0;
}

bool TWinControl::DoKeyPress(wchar_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
  return key == 0;
}

void TWinControl::HandleKeyDown(TMessage& message) {
  // Cleared at every key down, so a flag left from an earlier key cannot eat this key's character.
  swallowDialogChar_ = false;
  WORD key = static_cast<WORD>(message.wParam);
  TShiftState shift = CurrentShiftState();
  // Shortcuts of the form's menu and actions come before the control's own keys.
  TWinControl* form = TopLevel();
  if (form && form->Perform(CM_SHORTCUT, key, static_cast<LPARAM>(shift)) != 0) {
    // The character message that follows this key is then dropped in WndProc.
    swallowDialogChar_ = true;
    message.result = 0;
    return;
  }
  if (DoKeyDown(key, shift)) return;
  // Tab, Enter and Escape go to the top level as dialog keys unless the control claims them
  // through WM_GETDLGCODE. Tab is checked against DLGC_WANTTAB; Enter and Escape against
  // DLGC_WANTALLKEYS.
  if (message.msg == WM_KEYDOWN && (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)) {
    LRESULT code = Perform(WM_GETDLGCODE, 0, 0);
    bool wanted = key == VK_TAB ? (code & DLGC_WANTTAB) != 0 : (code & DLGC_WANTALLKEYS) != 0;
    TWinControl* top = TopLevel();
    if (!wanted && top && top->Perform(CM_DIALOGKEY, key, shift) != 0) {
      swallowDialogChar_ = true;
      message.result = 0;
      return;
    }
  }
  // A handler may have changed the key, so the default procedure sees the changed code.
  message.wParam = key;
  DefaultHandler(message);
}

LRESULT TWinControl::DialogKey(WORD key, TShiftState shift) {
  // A copy is walked because handlers may add or remove children; the first visible child that
  // handles the key ends the search.
  for (TControl* child : std::vector<TControl*>(controls_)) {
    if (child->visible_ && child->Perform(CM_DIALOGKEY, key, shift) != 0) return 1;
  }
  return 0;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::HandleWindowPosChanged() {
  RECT rect;
  GetWindowRect(handle_, &rect);
  // GetWindowRect gives screen coordinates; mapping them into the parent's client area makes them
  // comparable with left_ and top_.
  if (Parent() && Parent()->handle_)
    MapWindowPoints(nullptr, Parent()->handle_, reinterpret_cast<POINT*>(&rect), 2);
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // Nothing changes when the bounds already match, as after ApplyBounds moved the window to the
  // stored values.
  if (rect.left == left_ && rect.top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  left_ = rect.left;
  top_ = rect.top;
  width_ = width;
  height_ = height;
  // Only a change of size realigns children; a pure move does not.
  if (resized) Resize();
}

void TWinControl::WndProc(TMessage& message) {
  // Reflection comes first, so notifications reach the child even for messages also handled below.
  if (ReflectNotification(message)) return;
  switch (message.msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      RouteMouse(message);
      return;
    case WM_MOUSELEAVE:
      // Hover is cleared only if this control or one of its windowless children was hovered; hover
      // held by another window is left alone.
      if (gMouseControl == this ||
          (gMouseControl && gMouseControl->parent_ == this && !gMouseControl->IsWindowed())) {
        SetMouseControl(nullptr);
      }
      break;
    case WM_CAPTURECHANGED:
      // Capture went to another window, so a control here that held it is no longer pressed.
      if (reinterpret_cast<HWND>(message.lParam) != handle_ &&
          (gCaptureControl == this || (gCaptureControl && gCaptureControl->parent_ == this))) {
        gCaptureControl->pressed_ = false;
        gCaptureControl = nullptr;
      }
      break;
    case WM_MOUSEWHEEL: {
      TShiftState shift = ShiftFromMouseKeys(GET_KEYSTATE_WPARAM(message.wParam));
      int delta = GET_WHEEL_DELTA_WPARAM(message.wParam);
      POINT mouse{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
      // Walks up the parent chain; the first control whose DoMouseWheel returns true consumes the
      // wheel, else default handling follows.
      for (TControl* c = this; c; c = c->parent_) {
        if (c->DoMouseWheel(shift, delta, mouse)) {
          message.result = 0;
          return;
        }
      }
      break;
    }
    case WM_SETCURSOR:
      if (HandleSetCursor(message)) return;
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      HandleKeyDown(message);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      WORD key = static_cast<WORD>(message.wParam);
      if (OnKeyUp) OnKeyUp(this, key, CurrentShiftState());
      // A key set to 0 by OnKeyUp means consumed and skips default handling.
      if (key == 0) return;
      break;
    }
    case WM_CHAR: {
      wchar_t key = static_cast<wchar_t>(message.wParam);
      // The character of a key already taken as a shortcut or dialog key is dropped once.
      if (swallowDialogChar_) {
        swallowDialogChar_ = false;
        return;
      }
      if (DoKeyPress(key)) return;
      message.wParam = key;
      break;
    }
    case WM_SYSCHAR: {
      // Alt + letter: the control whose caption marks the letter takes it.
      TWinControl* top = TopLevel();
      if (swallowDialogChar_) {
        swallowDialogChar_ = false;
        return;
      }
      // A nonzero CM_DIALOGCHAR result from the top level means some control took the character.
      if (top && top->Perform(CM_DIALOGCHAR, message.wParam, 0) != 0) return;
      break;
    }
    case CM_DIALOGCHAR:
      // Each visible child gets the character in turn on a copy of the list; the first nonzero
      // answer is reported as 1.
      for (TControl* child : std::vector<TControl*>(controls_)) {
        if (child->visible_ && child->Perform(CM_DIALOGCHAR, message.wParam, 0) != 0) {
          message.result = 1;
          return;
        }
      }
      message.result = 0;
      return;
    case WM_SETFOCUS: {
      // Default handling runs first, so the focus change is complete before the top level is told
      // and OnEnter runs.
      DefaultHandler(message);
      TWinControl* top = TopLevel();
      // The control now holding focus is passed to the top level in lParam.
      if (top && top != this) top->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(this));
      DoEnter();
      return;
    }
    case WM_KILLFOCUS:
      DefaultHandler(message);
      DoExit();
      return;
    case WM_PAINT:
      // Only windows of the framework's own class paint themselves; wrapped platform classes keep
      // their own painting.
      if (OwnClass()) {
        PaintHandler();
        message.result = 0;
        return;
      }
      break;
    case WM_ERASEBKGND:
      if (OwnClass()) {
        // A double-buffered control fills its background into the buffer in PaintHandler; the
        // result 1 marks the background as erased either way.
        if (!doubleBuffered_) {
          RECT client = ClientRect();
          FillRect(reinterpret_cast<HDC>(message.wParam), &client, ControlBrush());
        }
        message.result = 1;
        return;
      }
      break;
    case WM_DESTROY:
      // Also when the platform destroys the window (its parent went), so that a
      // window made again later shows the same state.
      SaveWindowState();
      break;
    case WM_WINDOWPOSCHANGED:
      // Default handling comes first; the new bounds are then read back into the fields.
      DefaultHandler(message);
      HandleWindowPosChanged();
      return;
    case CM_DIALOGKEY:
      message.result =
          DialogKey(static_cast<WORD>(message.wParam), static_cast<TShiftState>(message.lParam));
      return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN: {
      // Text colour comes from the font and background from Color(); the returned brush paints the
      // rest of the child.
      HDC dc = reinterpret_cast<HDC>(message.wParam);
      SetTextColor(dc, ColorToRGB(Font().Color()));
      SetBkColor(dc, ColorToRGB(Color()));
      message.result = reinterpret_cast<LRESULT>(ControlBrush());
      return;
    }
  }
  TControl::WndProc(message);
}

}  // namespace tessaroxa::framework

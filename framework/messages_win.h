// Private messages of the framework. CM_ messages carry the framework's own events
// between its controls; CN_ messages are notifications a parent reflects back to the
// child control that raised them, so each control handles its own commands.
#pragma once

#include <windows.h>

namespace tessaroxa::framework {

constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_MOUSEENTER = CM_BASE + 1;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 2;
// Sent to the top-level control with a key (WParam) that the focused control does not
// want (Tab, Enter, Esc); nonzero result = consumed. Containers pass it to their children.
constexpr UINT CM_DIALOGKEY = CM_BASE + 3;
// Sent to the top-level control when focus moved; LParam is the control now focused.
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 4;
// Sent by a button to its top-level control: WParam becomes the modal result.
constexpr UINT CM_MODALRESULT = CM_BASE + 5;
// Sent to the top-level control with a key (WParam) and shift state (LParam) before the
// focused control sees it; nonzero = a menu item or action ran as its shortcut.
constexpr UINT CM_SHORTCUT = CM_BASE + 6;
// Alt + character (WParam): offered to the controls whose text marks it with "&";
// nonzero = one took it. Containers pass it to their children.
constexpr UINT CM_DIALOGCHAR = CM_BASE + 7;

// A reflected notification is the original message number plus CN_BASE.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;

struct TMessage {
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
};

}  // namespace tessaroxa::framework

// Private to the framework's control files: the module's window bookkeeping that the
// window procedure, the controls and the mouse routing share.
#pragma once

#include <string>

#include "framework/controls_win.h"

namespace tessaroxa::framework {

// The one window procedure of every window class the framework registers.
LRESULT CALLBACK FrameworkWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

namespace detail {

struct RegisteredClass {
  std::wstring name;
  WNDPROC original;  // the superclassed control's procedure, or DefWindowProcW
};

// Registers the module's class for these parameters once; nullptr when it cannot.
const RegisteredClass* EnsureClass(const TCreateParams& params);
// The window property that leads from a window to its control (one name per module).
const wchar_t* ControlPropName();
int NextChildId();
TShiftState ShiftFromMouseKeys(WPARAM keys);
bool IsMouseMessage(UINT msg);

extern thread_local TWinControl* gCreating;  // the control whose window is being made
extern TControl* gMouseControl;              // the control the mouse is over
extern TControl* gCaptureControl;            // the control that holds the mouse capture

}  // namespace detail
}  // namespace tessaroxa::framework

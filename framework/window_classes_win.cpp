/*
 * Holds the state shared by the window layer, and its window procedure. EnsureClass registers each
 * framework class once, fresh or as a copy of an existing class whose procedure is replaced by
 * FrameworkWndProc, and remembers the replaced procedure. FrameworkWndProc finds a window's
 * control through a property, or takes it from gCreating at the first message of a new window. It
 * then passes each message to the control's WndProc and reports any exception.
 */
#include "framework/controls_private_win.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>

#include "framework/application_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"

namespace tessaroxa::framework {

namespace detail {

// thread_local, so a window created on one thread cannot pick up a control being created on
// another.
thread_local TWinControl* gCreating = nullptr;
TControl* gMouseControl = nullptr;
TControl* gCaptureControl = nullptr;

}  // namespace detail

using namespace detail;

namespace {

std::vector<RegisteredClass>& Classes() {
  static std::vector<RegisteredClass> classes;
  return classes;
}

int gNextChildId = 100;

// Windows with no control attached get their messages passed to their class's original procedure,
// found by name; unknown classes fall back to DefWindowProcW.
WNDPROC OriginalProcOf(HWND window) {
  wchar_t name[256];
  if (GetClassNameW(window, name, 256)) {
    for (const RegisteredClass& c : Classes()) {
      if (c.name == name) return c.original;
    }
  }
  return DefWindowProcW;
}

}  // namespace

const RegisteredClass* detail::EnsureClass(const TCreateParams& params) {
  std::wstring name =
      params.exactClassName ? params.className : ModuleClassName(params.className);
  for (const RegisteredClass& c : Classes()) {
    if (c.name == name) return &c;
  }
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  WNDPROC original = DefWindowProcW;
  if (!params.baseClass.empty()) {
    if (!GetClassInfoExW(nullptr, params.baseClass.c_str(), &windowClass)) return nullptr;
    original = windowClass.lpfnWndProc;
    // Clearing CS_GLOBALCLASS registers the copy for this module only.
    windowClass.style &= ~CS_GLOBALCLASS;
  } else {
    windowClass.style = params.classStyle;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = params.background;
  }
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = FrameworkWndProc;
  windowClass.hInstance = ModuleInstance();
  windowClass.lpszClassName = name.c_str();
  if (!RegisterClassExW(&windowClass)) return nullptr;
  Classes().push_back({name, original});
  return &Classes().back();
}

TShiftState detail::ShiftFromMouseKeys(WPARAM keys) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

bool detail::IsMouseMessage(UINT msg) {
  // Covers WM_MOUSEFIRST through WM_MBUTTONDBLCLK except the wheel, whose lParam holds screen
  // coordinates.
  return msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK && msg != WM_MOUSEWHEEL;
}

const wchar_t* detail::ControlPropName() {
  static const std::wstring name = ModuleClassName(L"TxControl");
  return name.c_str();
}

int detail::NextChildId() { return gNextChildId++; }

void UnregisterControlClasses() {
  for (const RegisteredClass& c : Classes()) UnregisterClassW(c.name.c_str(), ModuleInstance());
  Classes().clear();
}

LRESULT CALLBACK FrameworkWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* control = static_cast<TWinControl*>(GetPropW(window, ControlPropName()));
  // The first messages of a window being created arrive before its property exists; gCreating is
  // cleared once used, so only that window attaches.
  if (!control && gCreating) {
    control = gCreating;
    gCreating = nullptr;
    control->AttachWindow(window);
  }
  if (!control) return CallWindowProcW(OriginalProcOf(window), window, msg, wParam, lParam);
  TMessage message{msg, wParam, lParam, 0};
  // While a long step runs, the application may refuse a message and supply its result directly.
  if (Application().RefusedDuringLongStep(msg, wParam, message.result)) return message.result;
  try {
    // Exceptions are reported here instead of passing back through the platform's dispatch.
    control->WndProc(message);
  } catch (const std::exception& error) {
    ReportException(error.what());
  } catch (...) {
    ReportException(nullptr);
  }
  // WM_NCDESTROY is a window's last message, so the property and handle are removed only after the
  // control has seen it.
  if (msg == WM_NCDESTROY) control->DetachWindow();
  return message.result;
}

TShiftState CurrentShiftState() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

}  // namespace tessaroxa::framework

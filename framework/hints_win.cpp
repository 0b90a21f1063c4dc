/*
 * Shows a control's hint text in a tracking tooltip below the mouse, through one module-wide
 * THints reached by Hints(). MouseEntered records the control as pending and starts a timer. When
 * the timer fires, TimerProc calls ShowNow, which kills the timer so it acts once, then fills and
 * places the tooltip and marks the control as shown. MouseLeft and Cancel stop the timer and hide
 * the tip, and Release also destroys the window.
 */
#include "framework/hints_win.h"

#include <commctrl.h>

#include "framework/controls_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"

namespace tessaroxa::framework {

namespace {

// The cursor's own size keeps the hint from covering the spot being pointed at.
constexpr int kOffsetBelowCursor = 20;

TOOLINFOW ToolInfo(HWND window, const wchar_t* text) {
  TOOLINFOW info{};
  info.cbSize = sizeof info;
  // TTF_TRACK with TTF_ABSOLUTE lets the code place and show the tip itself with TTM_TRACKPOSITION
  // and TTM_TRACKACTIVATE, instead of the tooltip following the mouse.
  info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  info.hwnd = window;
  // EnsureWindow adds the single tool with this id, and every later message names the same one.
  info.uId = 1;
  info.lpszText = const_cast<wchar_t*>(text);
  return info;
}

}  // namespace

THints& Hints() {
  static THints hints;
  return hints;
}

void THints::EnsureWindow() {
  if (window_ && IsWindow(window_)) return;
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);
  window_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                      WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, ModuleInstance(), nullptr);
  if (!window_) return;
  TOOLINFOW info = ToolInfo(window_, L"");
  SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  // A maximum width makes long hints wrap onto several lines.
  SendMessageW(window_, TTM_SETMAXTIPWIDTH, 0, 400);
}

void THints::MouseEntered(TControl* control) {
  Cancel();
  if (!control || !control->ShowHint() || control->Hint().empty()) return;
  pending_ = control;
  // With no window, the timer gets an id of its own and calls the static TimerProc, which finds
  // this object again through Hints().
  timer_ = SetTimer(nullptr, 0, static_cast<UINT>(pause_), TimerProc);
}

void THints::MouseLeft(TControl* control) {
  // A leave from any other control, such as one already replaced by a newer entry, leaves the
  // current hint alone.
  if (control == pending_ || control == shown_) Cancel();
}

void THints::Cancel() {
  if (timer_) KillTimer(nullptr, timer_);
  timer_ = 0;
  pending_ = nullptr;
  if (shown_ && window_) {
    TOOLINFOW info = ToolInfo(window_, L"");
    SendMessageW(window_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
  }
  shown_ = nullptr;
}

void THints::ShowNow() {
  if (timer_) KillTimer(nullptr, timer_);
  timer_ = 0;
  TControl* control = pending_;
  pending_ = nullptr;
  if (!control) return;
  EnsureWindow();
  if (!window_) return;
  // The text is kept in a local so its buffer lives through the messages that pass its pointer.
  std::wstring text = control->Hint();
  TOOLINFOW info = ToolInfo(window_, text.c_str());
  SendMessageW(window_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  POINT at = CursorPos();
  SendMessageW(window_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y + kOffsetBelowCursor));
  SendMessageW(window_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
  shown_ = control;
}

void THints::Release() {
  Cancel();
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
}

void CALLBACK THints::TimerProc(HWND, UINT, UINT_PTR, DWORD) { Hints().ShowNow(); }

}  // namespace tessaroxa::framework

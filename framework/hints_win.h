// The pop-up hint of the control under the mouse: a control with ShowHint and a hint
// text shows it in a tooltip near the mouse after a short pause, until the mouse leaves
// it or a button is pressed. One hint window per module, made on first use.
#pragma once

#include <windows.h>

namespace tessaroxa::framework {

class TControl;

class THints {
 public:
  // Milliseconds from entering a control to showing its hint.
  int Pause() const { return pause_; }
  void SetPause(int milliseconds) { pause_ = milliseconds > 0 ? milliseconds : 1; }

  void MouseEntered(TControl* control);
  void MouseLeft(TControl* control);
  void Cancel();   // a button press, or the control goes away
  void ShowNow();  // shows the pending hint at once (the pause's end)
  void Release();  // destroys the hint window (FinalizeFramework)

  TControl* Pending() const { return pending_; }
  TControl* Shown() const { return shown_; }
  HWND Window() const { return window_; }

 private:
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);
  void EnsureWindow();

  int pause_ = 500;
  TControl* pending_ = nullptr;
  TControl* shown_ = nullptr;
  UINT_PTR timer_ = 0;
  HWND window_ = nullptr;
};
THints& Hints();

}  // namespace tessaroxa::framework

// The hidden window that turns the device library's plug callbacks, which come on a
// thread of the driver, into calls on the thread that loaded the library. The callback
// only posts WM_USER + 102 with the event in WParam; the window procedure runs the
// link's opening or closing.
#pragma once

#include <windows.h>

#include "jobcompiler/engraver_link.h"

namespace tessaroxa::jobcompiler {

inline constexpr UINT kPlugEventMessage = WM_USER + 102;

class PlugWindow {
 public:
  PlugWindow() = default;
  ~PlugWindow() { Destroy(); }
  PlugWindow(const PlugWindow&) = delete;
  PlugWindow& operator=(const PlugWindow&) = delete;

  // Creates the message-only window on the calling thread; false when that failed.
  bool Create(EngraverLink& link);
  void Destroy();
  HWND Handle() const { return window_; }

  // The device library's callback: posts the event to the window, if there is one.
  static VOID CALLBACK PostPlugEvent(ULONG event);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_ = nullptr;
};

}  // namespace tessaroxa::jobcompiler

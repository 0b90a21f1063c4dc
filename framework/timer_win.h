// A timer component: OnTimer every Interval milliseconds while Enabled, delivered by
// whichever message loop runs on the main thread (a host's too).
#pragma once

#include <windows.h>

#include <functional>

#include "framework/component.h"

namespace tessaroxa::framework {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  std::function<void(TTimer* sender)> OnTimer;

 private:
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
  void Restart();

  unsigned interval_ = 1000;
  bool enabled_ = true;
  UINT_PTR id_ = 0;
};

}  // namespace tessaroxa::framework

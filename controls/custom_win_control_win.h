// The base of the set's self-painted windowed controls: only Paint draws the client
// area (the background is never erased first, so nothing flickers), and the canvas's
// device context is what the painting library's routines draw on.
#pragma once

#include <windows.h>

#include "framework/controls_win.h"

namespace tessaroxa::controls {

class TCustomWinControl : public framework::TCustomControl {
 public:
  using framework::TCustomControl::TCustomControl;

 protected:
  // The device context of the canvas while Paint runs.
  HDC CanvasDC() { return Canvas().Handle(); }
  void WndProc(framework::TMessage& message) override;
};

}  // namespace tessaroxa::controls

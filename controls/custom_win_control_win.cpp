/*
 * Reports every background erase as done without drawing anything, leaving the whole client area
 * to Paint.
 */
#include "controls/custom_win_control_win.h"

namespace tessaroxa::controls {

void TCustomWinControl::WndProc(framework::TMessage& message) {
  if (message.msg == WM_ERASEBKGND) {
    message.result = 0;
    return;
  }
  framework::TCustomControl::WndProc(message);
}

}  // namespace tessaroxa::controls

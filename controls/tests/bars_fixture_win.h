// What the bar, ruler and scroll box tests share: a shown form with the seal model
// started (its screen figures size the ruler and the bars), mouse messages as a user's
// press and release send them, and bounded waits.
#pragma once

#include <windows.h>

#include <functional>

#include "controls/tests/window_fixture_win.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::controls::testing {

class BarsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    sealmodel::InitializeSealModel();
  }
};

inline LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

inline void ClickAt(HWND window, int x, int y) {
  SendMessageW(window, WM_MOUSEMOVE, 0, At(x, y));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  SendMessageW(window, WM_LBUTTONUP, 0, At(x, y));
}

// Handles messages until `done` holds or about five seconds have passed.
inline bool PumpUntil(const std::function<bool()>& done) {
  const ULONGLONG deadline = GetTickCount64() + 5000;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    framework::Application().ProcessMessages();
  }
  return true;
}

}  // namespace tessaroxa::controls::testing

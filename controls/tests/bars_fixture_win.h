// What the bar, ruler and scroll box tests share: a shown form with the seal model
// started (its screen figures size the ruler and the bars), and mouse messages as a
// user's press and release send them.
#pragma once

#include <windows.h>

#include "controls/tests/window_fixture_win.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::controls::test_support {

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

}  // namespace tessaroxa::controls::test_support

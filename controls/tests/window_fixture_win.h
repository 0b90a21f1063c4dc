// A shown form with the look chosen (themes off unless a test turns them on), the
// keyboard messages a user's key press sends and bounded waits, for the window tests
// of the set.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/tests/message_pump_win.h"
#include "controls/foundations_win.h"
#include "framework/application_win.h"
#include "framework/module_win.h"
#include "framework/std_controls_win.h"
#include "framework/window_frame_win.h"

namespace tessaroxa::controls::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

class FormTest : public testing::Test {
 protected:
  void SetUp() override {
    framework::InitializeFramework();
    InitializeControls();
    framework::SetThemesActiveService([this] { return themes; });
    form.SetBounds(40, 40, 420, 300);
  }
  void TearDown() override { framework::SetThemesActiveService(nullptr); }

  // Shows the form in front, so that focus moves as for a user.
  void ShowForm() {
    form.Show();
    ASSERT_NE(form.Handle(), nullptr) << "no display: window tests need one (Xvfb)";
    SetForegroundWindow(form.Handle());
    framework::Application().ProcessMessages();
  }

  bool themes = false;
  framework::TCustomForm form{nullptr};
};

// Handles messages until `done` holds or about five seconds have passed.
inline bool PumpUntil(const std::function<bool()>& done) {
  return test_support::PumpMessagesUntil(
      done, 5000, [] { framework::Application().ProcessMessages(); }, 20);
}

inline void KeyDown(HWND window, WORD key) { SendMessageW(window, WM_KEYDOWN, key, 1); }
inline void KeyUp(HWND window, WORD key) {
  SendMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}
inline void Press(HWND window, WORD key) {
  KeyDown(window, key);
  KeyUp(window, key);
}
// Down, character, up for each character, as a keyboard types it.
inline void Type(HWND window, const std::wstring& text) {
  for (wchar_t c : text) {
    const WORD key = static_cast<WORD>(LOBYTE(VkKeyScanW(c)));
    KeyDown(window, key);
    SendMessageW(window, WM_CHAR, c, 1);
    KeyUp(window, key);
  }
}

}  // namespace tessaroxa::controls::test_support

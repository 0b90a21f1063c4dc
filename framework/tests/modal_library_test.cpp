// A host with a window of its own calls a library that shows a modal form: the form's
// loop serves the host's timer, Enter reaches the library's default button, and the
// result comes back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/module_names_win.h"

namespace {

int gPresses = 0;

void CALLBACK PressEnterOnLibraryForm(HWND, UINT, UINT_PTR, DWORD) {
  HWND form = FindWindowW(nullptr, L"Modal in a library");
  if (!form || !IsWindowVisible(form)) return;
  ++gPresses;
  SendMessageW(form, WM_KEYDOWN, VK_RETURN, 1);
}

using tessaroxa::ProgramFolder;

TEST(ModalLibraryTest, AModalFormShownFromALibraryReturnsItsResult) {
  HWND host = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(host, nullptr) << "no display: window tests need one (Xvfb)";
  HMODULE library = LoadLibraryW((ProgramFolder() + L"framework_modal_library.dll").c_str());
  ASSERT_NE(library, nullptr);
  auto show = reinterpret_cast<int (*)()>(
      reinterpret_cast<void*>(GetProcAddress(library, "ShowLibraryModal")));
  ASSERT_NE(show, nullptr);
  UINT_PTR timer = SetTimer(nullptr, 0, 50, PressEnterOnLibraryForm);
  int result = show();
  KillTimer(nullptr, timer);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(gPresses, 1);
  EXPECT_TRUE(IsWindowEnabled(host)) << "the host's window is enabled again";
  FreeLibrary(library);
  DestroyWindow(host);
}

}  // namespace

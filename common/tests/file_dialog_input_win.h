// The platform's open and save dialog as a user drives it: the name typed with real key
// presses into its file-name box, then Enter (OK) or Escape (Cancel).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/tests/real_input_win.h"

namespace tessaroxa::test_support {

// The dialog's file-name box: the edit of its combo box, or the plain edit of the older
// layout; null when `dialog` is no file dialog.
inline HWND FileNameEdit(HWND dialog) {
  HWND edit = nullptr;
  if (HWND box = GetDlgItem(dialog, 0x47C)) {
    // The edit sits inside the box's own combo box where the box is an extended one.
    EnumChildWindows(
        box,
        [](HWND child, LPARAM found) CALLBACK -> BOOL {
          wchar_t name[16] = {};
          GetClassNameW(child, name, 16);
          if (std::wstring(name) != L"Edit") return TRUE;
          *reinterpret_cast<HWND*>(found) = child;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&edit));
  }
  return edit ? edit : GetDlgItem(dialog, 0x480);
}

// A shown window of the dialog class ("#32770") of thread `thread`, with (`fileDialog`)
// or without a file-name box: the file dialog, or a box it raised.
inline HWND ShownDialogOfThread(DWORD thread, bool fileDialog) {
  struct Search {
    bool fileDialog;
    HWND found;
  } search{fileDialog, nullptr};
  EnumThreadWindows(
      thread,
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (!IsWindowVisible(window) || std::wstring(name) != L"#32770") return TRUE;
        if ((FileNameEdit(window) != nullptr) != s->fileDialog) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Key presses of the foreground window's focus: each character by its key on the
// keyboard (with Shift where it needs it), or as a character of its own where no key
// gives it.
inline void TypeKeys(const std::wstring& text) {
  std::vector<INPUT> keys;
  auto key = [&](WORD vk, WORD scan, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    keys.push_back(input);
  };
  for (wchar_t c : text) {
    const SHORT scan = VkKeyScanW(c);
    if (scan == -1 || (scan & 0x600)) {
      key(0, c, KEYEVENTF_UNICODE);
      key(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
      continue;
    }
    const bool shift = (scan & 0x100) != 0;
    if (shift) key(VK_SHIFT, 0, 0);
    key(LOBYTE(scan), 0, 0);
    key(LOBYTE(scan), 0, KEYEVENTF_KEYUP);
    if (shift) key(VK_SHIFT, 0, KEYEVENTF_KEYUP);
  }
  if (!keys.empty()) SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

// The focused file-name box's text replaced by `name` by keys: Home, Shift+End, the name.
inline void TypeOverFileName(const std::wstring& name) {
  RealKeyPress(VK_HOME);
  RealKeyPress(VK_END, VK_SHIFT);
  TypeKeys(name);
}

// The same, then the dialog's OK by Enter.
inline void TypeFileNameAndOk(const std::wstring& name) {
  TypeOverFileName(name);
  RealKeyPress(VK_RETURN);
}

}  // namespace tessaroxa::test_support

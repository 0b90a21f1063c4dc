// TEMPORARY until the shared dialog foundations are merged.
#pragma once
#include <windows.h>
#include <string>
#include "framework/controls_win.h"
namespace tessaroxa::dialogs {
// A missing pack, section or key gives an empty string, and a value longer than the 1024-character
// buffer comes back cut.
inline std::wstring PackText(const std::wstring& pack, const wchar_t* section, int key) {
  wchar_t buffer[1024] = {};
  GetPrivateProfileStringW(section, std::to_wstring(key).c_str(), L"", buffer, 1024, pack.c_str());
  return buffer;
}
inline std::wstring ApplicationFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  // The trailing separator is kept so a file name can be appended directly; with no separator,
  // npos plus one is 0 and the result is empty.
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}
// Turns a client size into window bounds using the window's current styles without a menu, keeping
// its position.
inline void SetClientSize(framework::TCustomForm& form, int width, int height) {
  RECT r{0, 0, width, height};
  HWND h = form.Handle();
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(h, GWL_EXSTYLE)));
  form.SetBounds(form.Left(), form.Top(), r.right - r.left, r.bottom - r.top);
}
// Falls back to the Languages folder beside the program when `path` names nothing that exists.
inline std::wstring LanguageFileOrDefault(const std::wstring& path) {
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return path;
  return ApplicationFolder() + L"Languages\\CHINESE_SIMPLIFIED.INI";
}
inline void ShellOpen(HWND owner, const std::wstring& address) { (void)owner; (void)address; }
}  // namespace tessaroxa::dialogs

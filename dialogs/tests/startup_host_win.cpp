// Stands in for the main program at its start: runs the start-up password check through
// Formvane.dll as the program does, and tells by its exit code that the start went on.
#include <windows.h>

#include <shellapi.h>

#include "dialogs/formvane.h"

namespace {

constexpr int kStartWentOn = 7;
constexpr int kRefusedWithoutEnding = 9;

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  const wchar_t* pack = (arguments != nullptr && count > 1) ? arguments[1] : L"";
  HWND owner = CreateWindowExW(0, L"STATIC", L"startup host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  const bool accepted = CreatePasswordDlg(owner, static_cast<int>(0x80000000u), pack);
  DestroyWindow(owner);
  LocalFree(arguments);
  return accepted ? kStartWentOn : kRefusedWithoutEnding;
}

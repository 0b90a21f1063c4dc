// One start of a program that uses the single-instance exports, for the
// two-process test:
//   instance_helper first <name> <result file>: takes the instance, shows a main
//     window, writes the text handed over to the result file and ends (exit 0).
//   instance_helper second <name> <document>: finds the instance taken and hands
//     the document over (exit 0).
// The first start signals the event "<name> ready" once its window exists.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "ctlpaint/paintvane.h"

namespace {

constexpr int kFailedToTakeInstance = 2;
constexpr int kNoWindow = 3;
constexpr int kTimedOut = 4;
constexpr int kNotRunning = 5;
constexpr int kHandOverFailed = 6;
constexpr int kUsage = 7;
constexpr UINT_PTR kTimeoutTimer = 1;
constexpr UINT kTimeoutMs = 20000;

std::wstring g_result_file;
int g_exit_code = kTimedOut;

void WriteResult(HWND wnd) {
  wchar_t text[1024] = {};
  GetWindowTextW(wnd, text, 1024);
  HANDLE file = CreateFileW(g_result_file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text, static_cast<DWORD>(lstrlenW(text) * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);
}

LRESULT CALLBACK MainWindowProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_SECONDINSTANCE) {
    WriteResult(wnd);
    g_exit_code = 0;
    PostQuitMessage(0);
    return 0;
  }
  if (msg == WM_TIMER && wparam == kTimeoutTimer) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(wnd, msg, wparam, lparam);
}

int RunFirst(const std::wstring& name) {
  UINT message = 0;
  if (ApplicationExists(&message, name.c_str())) return kFailedToTakeInstance;
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = &MainWindowProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"TfrmMain";
  RegisterClassW(&window_class);
  HWND wnd = CreateWindowExW(0, L"TfrmMain", L"Tessaroxa", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                             nullptr, nullptr, window_class.hInstance, nullptr);
  if (wnd == nullptr) return kNoWindow;
  SetTimer(wnd, kTimeoutTimer, kTimeoutMs, nullptr);
  HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, (name + L" ready").c_str());
  if (ready != nullptr) {
    SetEvent(ready);
    CloseHandle(ready);
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  DestroyWindow(wnd);
  return g_exit_code;
}

int RunSecond(const std::wstring& name, const std::wstring& document) {
  UINT message = 0;
  if (!ApplicationExists(&message, name.c_str())) return kNotRunning;
  return ApplicationExecute(GetModuleHandleW(nullptr), document.c_str(), message) ? 0
                                                                                  : kHandOverFailed;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr || count != 4) return kUsage;
  const std::wstring mode = args[1];
  const std::wstring name = args[2];
  const std::wstring last = args[3];
  LocalFree(args);
  if (mode == L"first") {
    g_result_file = last;
    return RunFirst(name);
  }
  if (mode == L"second") return RunSecond(name, last);
  return kUsage;
}

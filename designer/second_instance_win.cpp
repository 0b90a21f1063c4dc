#include "designer/second_instance_win.h"

#include <windows.h>

#include <string>

#include "common/module_names_win.h"
#include "designer/handed_documents.h"
#include "designer/main_form_win.h"

namespace tessaroxa::designer {
namespace {

// The running instance holds the single-instance name from its first moment, but makes
// its main window only after its language, password and splash steps.
constexpr ULONGLONG kWindowWaitMs = 30000;
constexpr DWORD kWindowPollMs = 50;
// The running instance answers from its message loop; a long step there still serves
// sent messages, so only a hung one runs into this.
constexpr UINT kAnswerTimeoutMs = 30000;

// A main window of another process started from the same program file.
HWND WaitForRunningMainWindow() {
  const std::wstring image = ModuleFileName(nullptr);
  if (image.empty()) return nullptr;
  const ULONGLONG until = GetTickCount64() + kWindowWaitMs;
  for (;;) {
    const HWND found = FindMainWindowOfImage(kMainWindowClass, image);
    if (found != nullptr || GetTickCount64() >= until) return found;
    Sleep(kWindowPollMs);
  }
}

}  // namespace

int HandToRunningInstance(const std::wstring& path) {
  HWND window = WaitForRunningMainWindow();
  if (window == nullptr) return kNoRunningWindow;
  // The running instance may then come to the front of the window this start came from.
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  AllowSetForegroundWindow(process_id);
  COPYDATASTRUCT data{kHandOverCopyData, static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)),
                      const_cast<wchar_t*>(path.c_str())};
  DWORD_PTR taken = 0;
  if (SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                          kAnswerTimeoutMs, &taken) == 0)
    return kNoRunningWindow;
  return taken == 1 ? kHandedOver : kHandOverRefused;
}

}  // namespace tessaroxa::designer

#include "designer/second_instance_win.h"

#include <windows.h>

#include <vector>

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
constexpr DWORD kLongestImageName = 32768;

std::wstring OwnImageName() {
  std::vector<wchar_t> name(kLongestImageName);
  const DWORD length = GetModuleFileNameW(nullptr, name.data(), kLongestImageName);
  return length > 0 && length < kLongestImageName ? std::wstring(name.data(), length) : L"";
}

std::wstring ImageNameOf(DWORD process_id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  if (process == nullptr) return L"";
  std::vector<wchar_t> name(kLongestImageName);
  DWORD length = kLongestImageName;
  const BOOL ok = QueryFullProcessImageNameW(process, 0, name.data(), &length);
  CloseHandle(process);
  return ok ? std::wstring(name.data(), length) : L"";
}

struct RunningWindowSearch {
  std::wstring image;
  HWND found = nullptr;
};

// A main window of another process started from the same program file.
BOOL CALLBACK FindRunningMainWindow(HWND window, LPARAM lparam) {
  auto* search = reinterpret_cast<RunningWindowSearch*>(lparam);
  wchar_t class_name[16] = {};
  if (GetClassNameW(window, class_name, 16) == 0 ||
      std::wstring_view(class_name) != kMainWindowClass)
    return TRUE;
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  if (process_id == GetCurrentProcessId()) return TRUE;
  const std::wstring image = ImageNameOf(process_id);
  if (image.empty() ||
      CompareStringOrdinal(image.c_str(), -1, search->image.c_str(), -1, TRUE) != CSTR_EQUAL)
    return TRUE;
  search->found = window;
  return FALSE;
}

HWND WaitForRunningMainWindow() {
  RunningWindowSearch search{OwnImageName()};
  if (search.image.empty()) return nullptr;
  const ULONGLONG until = GetTickCount64() + kWindowWaitMs;
  for (;;) {
    EnumWindows(FindRunningMainWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr || GetTickCount64() >= until) return search.found;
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

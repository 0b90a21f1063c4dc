#include "designer/second_instance_win.h"

#include <windows.h>

#include <string>

#include "common/kernel_handle_win.h"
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
// A closing instance may still free a large document, write its settings or wait for
// the engraver to stop; its end is what this start waits for.
constexpr DWORD kClosingWaitMs = 120000;

// The single-instance name, once the instance that held it has ended. The handle stays
// open and owned, as ApplicationExists keeps its own, until this process ends.
bool TakeInstanceName() {
  const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, kInstanceName);
  if (mutex == nullptr) return false;
  const DWORD wait = WaitForSingleObject(mutex, 0);
  if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) return true;
  CloseHandle(mutex);
  return false;
}

// True when the process has ended (or is gone already).
bool WaitForProcessEnd(DWORD process_id) {
  const KernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, process_id));
  return !process || WaitForSingleObject(process.get(), kClosingWaitMs) == WAIT_OBJECT_0;
}

}  // namespace

int HandToRunningInstance(const std::wstring& path) {
  const std::wstring image = ModuleFileName(nullptr);
  if (image.empty()) return kNoRunningWindow;
  COPYDATASTRUCT data{kHandOverCopyData, static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)),
                      const_cast<wchar_t*>(path.c_str())};
  ULONGLONG until = GetTickCount64() + kWindowWaitMs;
  for (;;) {
    if (TakeInstanceName()) return kInstanceLeft;
    const HWND window = FindMainWindowOfImage(kMainWindowClass, image);
    if (window == nullptr) {
      // Still starting, or ending after its window went.
      if (GetTickCount64() >= until) return kNoRunningWindow;
      Sleep(kWindowPollMs);
      continue;
    }
    // The running instance may then come to the front of the window this start came from.
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    AllowSetForegroundWindow(process_id);
    DWORD_PTR reply = 0;
    if (SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                            SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &reply) == 0) {
      // A window that went meanwhile was an instance ending; a hung one answers nothing.
      if (IsWindow(window)) return kNoRunningWindow;
      continue;
    }
    if (reply == static_cast<DWORD_PTR>(HandOverReply::kClosing)) {
      // One that does not end in time (its close waits for a person) is not waited
      // for again: this start says it found no instance to take the document.
      if (!WaitForProcessEnd(process_id)) return kNoRunningWindow;
      until = GetTickCount64() + kWindowWaitMs;
      continue;
    }
    return reply == static_cast<DWORD_PTR>(HandOverReply::kTaken) ? kHandedOver : kHandOverRefused;
  }
}

void HandOnToNextInstance(const std::vector<std::wstring>& paths) {
  const std::wstring image = ModuleFileName(nullptr);
  if (image.empty()) return;
  for (const std::wstring& path : paths) {
    // A handed path holds no quote (it was checked when it was taken).
    std::wstring commandLine = L"\"" + image + L"\" \"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(image.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started))
      continue;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
}

}  // namespace tessaroxa::designer

// A started copy of the program for the tests that drive it from outside: found by its
// main window's class, ended through its command message, killed when it overruns.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/tests/message_pump_win.h"
#include "designer/command_table.h"
#include "designer/main_form_win.h"

namespace tessaroxa::designer::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

// The visible "TfrmMain" window of a process, waiting at most `timeoutMs`.
inline HWND WaitForMainWindowOf(DWORD process, DWORD timeoutMs) {
  HWND found = nullptr;
  const auto shown = [&] {
    for (HWND w = FindWindowW(kMainWindowClass, nullptr); w;
         w = FindWindowExW(nullptr, w, kMainWindowClass, nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == process && IsWindowVisible(w)) {
        found = w;
        return true;
      }
    }
    return false;
  };
  test_support::PumpMessagesUntil(shown, timeoutMs, test_support::LeaveMessagesQueued, 50);
  return found;
}

// How the argument joins the command line: quoted, or as it stands (a launcher's own
// quoting, several arguments, characters a quoted name cannot hold).
enum class ArgumentForm { kQuoted, kAsWritten };

class ProgramProcess {
 public:
  // `argument` is passed quoted when not empty; `folder` is the working folder (empty
  // keeps the test's own).
  explicit ProgramProcess(const std::wstring& program, const std::wstring& argument = L"",
                          const std::wstring& folder = L"",
                          ArgumentForm form = ArgumentForm::kQuoted) {
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!argument.empty())
      commandLine += form == ArgumentForm::kQuoted ? L" \"" + argument + L"\"" : L" " + argument;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ =
        CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &child_);
  }
  // A process the test did not start itself (one the program started), by its id.
  explicit ProgramProcess(DWORD id) {
    child_.hProcess =
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, id);
    child_.dwProcessId = id;
    started_ = child_.hProcess != nullptr;
  }
  ~ProgramProcess() {
    if (!started_) return;
    if (WaitForSingleObject(child_.hProcess, 0) != WAIT_OBJECT_0) {
      TerminateProcess(child_.hProcess, 1);
      WaitForSingleObject(child_.hProcess, 10000);
    }
    if (child_.hThread) CloseHandle(child_.hThread);
    CloseHandle(child_.hProcess);
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return started_; }
  DWORD Id() const { return child_.dwProcessId; }
  // The exit code, or nothing when the program did not end in time.
  std::optional<DWORD> WaitForEnd(DWORD timeoutMs) {
    if (WaitForSingleObject(child_.hProcess, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 1;
    GetExitCodeProcess(child_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION child_{};
  bool started_ = false;
};

// Runs a command of the program's main window by its id; true when it ran.
inline bool RunByMessage(HWND window, int id) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_RUN_COMMAND, static_cast<WPARAM>(id), 0, SMTO_ABORTIFHUNG,
                             20000, &result) != 0 &&
         result == 1;
}
inline bool RunByMessage(HWND window, std::string_view command) {
  return RunByMessage(window, FindCommand(command)->id);
}

}  // namespace tessaroxa::designer::test_support

// The test side of the program's automation: a copy of the program folder prepared for
// one run, the program started there with the automation on, its requests, its state
// report, real clicks on its page and presses in the plug-in's dialogs.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/tests/message_pump_win.h"
#include "designer/automation.h"
#include "designer/command_table.h"
#include "designer/main_form_win.h"
#include "designer/profile_files_win.h"
#include "designer/tests/program_process_win.h"

namespace tessaroxa::designer::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

inline constexpr DWORD kAutomationStepMs = 30000;

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

inline std::wstring FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// The state report's lines as a map, escapes undone.
inline std::map<std::wstring, std::wstring> ParseState(const std::wstring& text) {
  std::map<std::wstring, std::wstring> state;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring line = text.substr(start, end - start);
    start = end + 1;
    const size_t equals = line.find(L'=');
    if (equals == std::wstring::npos) continue;
    std::wstring value;
    for (size_t i = equals + 1; i < line.size(); ++i) {
      if (line[i] == L'\\' && i + 1 < line.size()) {
        const wchar_t next = line[++i];
        value += next == L'r' ? L'\r' : next == L'n' ? L'\n' : next;
      } else {
        value += line[i];
      }
    }
    state[line.substr(0, equals)] = value;
  }
  return state;
}

// Comma-separated integers of a state value.
inline std::vector<long> Integers(const std::wstring& text) {
  std::vector<long> values;
  size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    const size_t end = std::min(text.find(L',', start), text.size());
    values.push_back(std::wcstol(text.substr(start, end - start).c_str(), nullptr, 10));
    start = end + 1;
  }
  return values;
}

struct WindowSearch {
  DWORD process = 0;
  std::wstring childText;
  HWND found = nullptr;
};

inline std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

// The child window (at any depth) that shows exactly `text`.
inline HWND ChildWithText(HWND parent, const std::wstring& text) {
  WindowSearch search{0, text, nullptr};
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<WindowSearch*>(data);
        if (!IsWindowVisible(window) || TextOf(window) != s->childText) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The first window of `className` at any depth under `parent`.
inline HWND DescendantOfClass(HWND parent, const std::wstring& className) {
  WindowSearch search{0, className, nullptr};
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<WindowSearch*>(data);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (s->childText != name) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A visible top-level window of `process` holding a child that shows `text`.
inline HWND WindowWithChildText(DWORD process, const std::wstring& text) {
  WindowSearch search{process, text, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<WindowSearch*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s->process || !IsWindowVisible(window)) return TRUE;
        if (!ChildWithText(window, s->childText)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The platform's file dialog of `process` ("#32770" with a file-name box).
inline HWND FileDialogOf(DWORD process) {
  WindowSearch search{process, L"", nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<WindowSearch*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (owner != s->process || !IsWindowVisible(window) || std::wstring(name) != L"#32770")
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A press and release posted at the control's centre, as a click delivers them.
inline void PressAtCentre(HWND control) {
  RECT area{};
  GetClientRect(control, &area);
  const LPARAM centre = MAKELPARAM((area.right - area.left) / 2, (area.bottom - area.top) / 2);
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  PostMessageW(control, WM_LBUTTONUP, 0, centre);
}

template <typename Condition>
bool WaitFor(Condition condition, DWORD timeoutMs = kAutomationStepMs) {
  return test_support::PumpMessagesUntil(condition, timeoutMs, test_support::LeaveMessagesQueued,
                                         50);
}

// The program started in a folder of its own with the automation on; ended by its
// handle when the test did not end it.
class AutomatedProgram {
 public:
  AutomatedProgram(std::filesystem::path folder, std::filesystem::path shots)
      : folder_(std::move(folder)), shots_(std::move(shots)) {}
  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path AutomationFolder() const { return folder_ / L"automation"; }
  HWND Window() const { return window_; }
  DWORD Id() const { return process_ ? process_->Id() : 0; }

  // `arguments` joins the command line as written.
  bool Start(const std::wstring& arguments = L"") { return Launch(arguments) && WaitUntilReady(); }
  // Only the process's start: a second start may hand over and end, or go on as the
  // program.
  bool Launch(const std::wstring& arguments = L"") {
    std::filesystem::create_directories(AutomationFolder());
    SetEnvironmentVariableW(kAutomationVariable, AutomationFolder().c_str());
    process_.emplace((folder_ / L"Tessaroxa.exe").wstring(), arguments, folder_.wstring(),
                     ArgumentForm::kAsWritten);
    SetEnvironmentVariableW(kAutomationVariable, nullptr);
    return process_->Started();
  }
  // A running copy the program started itself, by its process id.
  bool Adopt(DWORD process) {
    process_.emplace(process);
    return process_->Started() && WaitUntilReady();
  }
  // The window first, then its report that the start-up steps ran.
  bool WaitUntilReady(DWORD timeoutMs = 60000) {
    if (!WaitFor([this] { return (window_ = MainWindow()) != nullptr || Ended(); }, timeoutMs) ||
        window_ == nullptr)
      return false;
    return WaitFor([this] { return State()[L"ready"] == L"1"; }, timeoutMs);
  }
  bool Ended() { return !process_ || process_->WaitForEnd(0).has_value(); }
  std::optional<DWORD> WaitForEnd(DWORD timeoutMs) {
    return process_ ? process_->WaitForEnd(timeoutMs) : std::nullopt;
  }

  bool Request(AutomationRequest kind, const std::wstring& text) {
    COPYDATASTRUCT data{static_cast<ULONG_PTR>(kind), static_cast<DWORD>(text.size() * 2),
                        const_cast<wchar_t*>(text.data())};
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                               SMTO_ABORTIFHUNG, kAutomationStepMs, &result) != 0 &&
           result == 1;
  }
  bool AnswerBox(const wchar_t* button) {
    return Request(AutomationRequest::kAnswerPrompt, button);
  }
  bool AnswerDialog(const std::wstring& file) {
    return Request(AutomationRequest::kAnswerDialog, file);
  }
  std::map<std::wstring, std::wstring> State() {
    const std::filesystem::path file = AutomationFolder() / L"state.txt";
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (!Request(AutomationRequest::kStateReport, file.wstring())) return {};
    return ParseState(FromUtf8(ReadAll(file)));
  }
  std::wstring StateOf(const std::wstring& key) { return State()[key]; }
  bool WaitForState(const std::wstring& key, const std::wstring& value) {
    return WaitFor([&] { return StateOf(key) == value; });
  }
  bool Shot(const std::string& name) {
    return Request(AutomationRequest::kScreenshot, (shots_ / (name + ".png")).wstring());
  }
  bool StandIn(const std::wstring& text) { return Request(AutomationRequest::kStandIn, text); }

  // Runs a command and waits until the window handled it; false when it did not run.
  bool Run(std::string_view command) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window_, WM_RUN_COMMAND, FindCommand(command)->id, 0,
                               SMTO_ABORTIFHUNG, kAutomationStepMs, &result) != 0 &&
           result == 1;
  }
  // A command that opens a modal window: posted, so the test goes on meanwhile. It is
  // posted once the program has left any long step (an open or a save), as a user's
  // key waits for it: one posted during the step would be refused.
  bool Post(std::string_view command) {
    return WaitForState(L"longStep", L"0") && PostNow(command);
  }
  // Posted whatever the program is doing: for a program whose thread the test holds.
  bool PostNow(std::string_view command) {
    return PostMessageW(window_, WM_RUN_COMMAND, FindCommand(command)->id, 0) != 0;
  }
  // Waits until the window has handled everything posted before.
  bool Settle() {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAutomationStepMs,
                               &ignored) != 0;
  }

  // The end: FileExit with the close questions answered; exit code 0 within the bound,
  // else a screenshot, the process ended by its handle, and a failure.
  void Exit() {
    AnswerBox(L"no");
    AnswerBox(L"no");
    Post("FileExit");
    const std::optional<DWORD> code = process_->WaitForEnd(30000);
    if (!code) {
      Shot("e2e_exit_timeout");
      ADD_FAILURE() << "the program did not end within 30 s of FileExit";
      process_.reset();  // ends that process by its handle
      return;
    }
    EXPECT_EQ(*code, 0u);
  }

 private:
  HWND MainWindow() const {
    for (HWND w = FindWindowW(kMainWindowClass, nullptr); w;
         w = FindWindowExW(nullptr, w, kMainWindowClass, nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == Id() && IsWindowVisible(w)) return w;
    }
    return nullptr;
  }

  std::filesystem::path folder_, shots_;
  std::optional<ProgramProcess> process_;
  HWND window_ = nullptr;
};

// How the log names what the program refused during a long step.
inline constexpr std::string_view kRefusedLine = "refused during a long step: ";

// What the program refused during its long steps, in order ("command FileOpen").
inline std::vector<std::string> RefusedOf(AutomatedProgram& program) {
  std::istringstream log(ReadAll(program.AutomationFolder() / "automation.log"));
  std::vector<std::string> refused;
  for (std::string line; std::getline(log, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (line.starts_with(kRefusedLine)) refused.push_back(line.substr(kRefusedLine.size()));
  }
  return refused;
}

// The texts of the boxes the automation cancelled, in order; a box's text may run over
// several lines of the log (a name with a line break).
inline std::vector<std::string> BoxesOf(AutomatedProgram& program) {
  std::istringstream log(ReadAll(program.AutomationFolder() / "automation.log"));
  std::vector<std::string> boxes;
  bool inBox = false;
  for (std::string line; std::getline(log, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (line.starts_with("box cancelled: ")) {
      boxes.push_back(line);
      inBox = true;
    } else if (line == "listening" || line.starts_with("dialog cancelled") ||
               line.starts_with("unknown request") || line.starts_with(kRefusedLine)) {
      inBox = false;
    } else if (inBox) {
      boxes.back() += "\n" + line;
    }
  }
  return boxes;
}

}  // namespace tessaroxa::designer::test_support

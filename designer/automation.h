// The program's test automation without the platform: the kinds of request a test
// sends the main window, the answers it queues for the boxes and file dialogs, the
// stand-in engraver's hooks it asks for, and the lines of the state report.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tessaroxa::designer {

// The environment variable that names the automation folder; unset, nothing listens.
inline constexpr wchar_t kAutomationVariable[] = L"TESSAROXA_AUTOMATION";

// The dwData of a WM_COPYDATA request; its data is UTF-16 text (no terminator needed).
enum class AutomationRequest : std::uint32_t {
  kAnswerPrompt = 1,  // a button for the next message box: "yes", "no", "ok", "cancel" or its id
  kAnswerDialog = 2,  // a file name for the next file dialog; empty cancels it; see below
  kStateReport = 3,   // writes the state report to the file named, as key=value lines
  kScreenshot = 4,    // writes a PNG of the main window to the file named
  kStandIn = 5,       // a hook of the stand-in engraver, see StandInRequest
};

// The answer that shows the next file dialog as the platform's own, for the test to
// answer with real input; no file name holds a "*".
inline constexpr std::wstring_view kPlatformDialogAnswer = L"*";

// The answers queued for the boxes and dialogs that open next, first in first out.
class AutomationAnswers {
 public:
  void QueuePrompt(int button) { prompts_.push_back(button); }
  // Empty cancels the dialog.
  void QueueDialog(std::wstring file) { dialogs_.push_back(std::move(file)); }
  std::optional<int> NextPrompt();
  std::optional<std::wstring> NextDialog();
  std::size_t PendingPrompts() const { return prompts_.size(); }
  std::size_t PendingDialogs() const { return dialogs_.size(); }

 private:
  std::deque<int> prompts_;
  std::deque<std::wstring> dialogs_;
};

// "yes", "no", "ok", "cancel", "retry", "ignore", "abort" (any case) or a button id
// from 1 to 11; nothing for other text.
std::optional<int> ParsePromptAnswer(std::wstring_view text);

// "attach <i>", "detach <i>", "busy <i> <polls>", "received <i> <file>",
// "segments <i> <file>": the engraver at index i.
struct StandInRequest {
  enum class Kind { kAttach, kDetach, kHoldBusy, kReceived, kSegments } kind = Kind::kAttach;
  unsigned index = 0;
  unsigned polls = 0;
  std::wstring file;  // where received text or segments are written
};
std::optional<StandInRequest> ParseStandInRequest(std::wstring_view text);

// One line of the state report: the value's line breaks and backslashes escaped, so
// each key stays on one line ("\r", "\n", "\\").
std::wstring StateLine(std::wstring_view key, std::wstring_view value);

}  // namespace tessaroxa::designer

/*
 * Turns the text of automation requests into values and formats the state report's lines.
 * `ParsePromptAnswer` and `ParseStandInRequest` split their text into space-separated words with
 * `NextWord` and read numbers with `Number`. `AutomationAnswers` keeps two separate
 * first-in-first-out queues, one for prompts and one for dialogs. Once a queue is empty, its
 * `Next` call returns nothing.
 */
#include "designer/automation.h"

#include <array>
#include <utility>

#include "common/text_case.h"

namespace tessaroxa::designer {

namespace {

constexpr int kHighestButtonId = 11;

// A whole unsigned decimal number of at most nine digits.
std::optional<unsigned> Number(std::wstring_view text) {
  // Nine digits keep the value below 1,000,000,000, inside a 32-bit unsigned, so the loop cannot
  // overflow. Empty text, a sign or any non-digit gives nothing.
  if (text.empty() || text.size() > 9) return std::nullopt;
  unsigned value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - L'0');
  }
  return value;
}

// The next word of `text` from `at`, skipping single spaces before it.
std::wstring_view NextWord(std::wstring_view text, std::size_t& at) {
  while (at < text.size() && text[at] == L' ') ++at;
  // Several spaces in a row are all skipped, and at the end of the text the word is empty.
  const std::size_t start = at;
  while (at < text.size() && text[at] != L' ') ++at;
  return text.substr(start, at - start);
}

}  // namespace

std::optional<int> AutomationAnswers::NextPrompt() {
  if (prompts_.empty()) return std::nullopt;
  const int button = prompts_.front();
  prompts_.pop_front();
  return button;
}

std::optional<std::wstring> AutomationAnswers::NextDialog() {
  if (dialogs_.empty()) return std::nullopt;
  std::wstring file = std::move(dialogs_.front());
  dialogs_.pop_front();
  return file;
}

std::optional<int> ParsePromptAnswer(std::wstring_view text) {
  // The platform's button ids.
  static constexpr std::array<std::pair<std::wstring_view, int>, 7> kNames{{{L"ok", 1},
                                                                            {L"cancel", 2},
                                                                            {L"abort", 3},
                                                                            {L"retry", 4},
                                                                            {L"ignore", 5},
                                                                            {L"yes", 6},
                                                                            {L"no", 7}}};
  for (const auto& [name, id] : kNames)
    if (SameText(text, name)) return id;
  const std::optional<unsigned> id = Number(text);
  // Names are tried first. Failing a name, a number from 1 to 11 is taken, so "6" gives 6 as "yes"
  // does, while "0" or "12" give nothing.
  if (id && *id >= 1 && *id <= kHighestButtonId) return static_cast<int>(*id);
  return std::nullopt;
}

std::optional<StandInRequest> ParseStandInRequest(std::wstring_view text) {
  using Kind = StandInRequest::Kind;
  static constexpr std::array<std::pair<std::wstring_view, Kind>, 5> kVerbs{
      {{L"attach", Kind::kAttach},
       {L"detach", Kind::kDetach},
       {L"busy", Kind::kHoldBusy},
       {L"received", Kind::kReceived},
       {L"segments", Kind::kSegments}}};
  std::size_t at = 0;
  const std::wstring_view verb = NextWord(text, at);
  StandInRequest request;
  bool known = false;
  for (const auto& [name, kind] : kVerbs)
    if (SameText(verb, name)) request.kind = kind, known = true;
  // The index is read whether or not the verb matched, and both must succeed. For example, "busy 2
  // 30" gives kHoldBusy with index 2 and then polls 30.
  const std::optional<unsigned> index = Number(NextWord(text, at));
  if (!known || !index) return std::nullopt;
  request.index = *index;
  if (request.kind == Kind::kHoldBusy) {
    const std::optional<unsigned> polls = Number(NextWord(text, at));
    if (!polls) return std::nullopt;
    request.polls = *polls;
  }
  if (request.kind == Kind::kReceived || request.kind == Kind::kSegments) {
    while (at < text.size() && text[at] == L' ') ++at;
    // The file name is the whole rest of the text, spaces included, so "segments 0 a b.txt" gives
    // the file "a b.txt".
    request.file = std::wstring(text.substr(at));
    if (request.file.empty()) return std::nullopt;
  }
  // Nothing may follow a request that takes no file.
  else if (!NextWord(text, at).empty()) {
    // For example, "attach 1 x" is refused.
    return std::nullopt;
  }
  return request;
}

std::wstring StateLine(std::wstring_view key, std::wstring_view value) {
  std::wstring line(key);
  line += L'=';
  for (wchar_t c : value) {
    // The backslash is escaped too, so a literal backslash followed by "n" in the value is written
    // as three characters and cannot be read back as a line break.
    if (c == L'\r')
      line += L"\\r";
    else if (c == L'\n')
      line += L"\\n";
    else if (c == L'\\')
      line += L"\\\\";
    else
      line += c;
  }
  line += L'\n';
  return line;
}

}  // namespace tessaroxa::designer

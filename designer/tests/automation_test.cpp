// The automation's requests read from their text, its answer queue and the state
// report's lines.
#include "designer/automation.h"

#include <gtest/gtest.h>

namespace tessaroxa::designer {
namespace {

// Prompts and dialogs keep separate queues, each first in first out, and an empty queue gives
// nullopt. An empty dialog text is still a queued answer (a cancel), so it is told apart from
// nothing queued.
TEST(AutomationAnswersTest, AnswersComeInTheOrderQueued) {
  AutomationAnswers answers;
  EXPECT_EQ(answers.NextPrompt(), std::nullopt);
  EXPECT_EQ(answers.NextDialog(), std::nullopt);
  answers.QueuePrompt(6);
  answers.QueuePrompt(7);
  answers.QueueDialog(L"C:\\a.dyz");
  answers.QueueDialog(L"");
  EXPECT_EQ(answers.NextPrompt(), 6);
  EXPECT_EQ(answers.NextPrompt(), 7);
  EXPECT_EQ(answers.NextPrompt(), std::nullopt);
  EXPECT_EQ(answers.NextDialog(), L"C:\\a.dyz");
  EXPECT_EQ(answers.NextDialog(), L"") << "a queued cancel";
  EXPECT_EQ(answers.NextDialog(), std::nullopt);
}

// Button words match whatever their case ("No" gives 7) and numbers count only from 1 to 11.
// Trailing words, zero, negatives and a number too long for the range all give no button.
TEST(AutomationParseTest, PromptAnswers) {
  struct Case {
    const wchar_t* text;
    std::optional<int> button;
  } cases[] = {{L"yes", 6},
               {L"No", 7},
               {L"OK", 1},
               {L"cancel", 2},
               {L"6", 6},
               {L"11", 11},
               {L"0", std::nullopt},
               {L"12", std::nullopt},
               {L"", std::nullopt},
               {L"yes please", std::nullopt},
               {L"-1", std::nullopt},
               {L"99999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParsePromptAnswer(c.text), c.button) << c.text;
}

// A request is a verb (its case ignored, as "DETACH 2" shows) and an index. busy adds a poll
// count; received and segments add a file that runs to the end of the text, spaces included.
// Missing or extra words, a non-number or an unknown verb refuse the whole request.
TEST(AutomationParseTest, StandInRequests) {
  using Kind = StandInRequest::Kind;
  struct Case {
    const wchar_t* text;
    bool valid;
    Kind kind;
    unsigned index, polls;
    const wchar_t* file;
  } cases[] = {
      {L"attach 0", true, Kind::kAttach, 0, 0, L""},
      {L"DETACH 2", true, Kind::kDetach, 2, 0, L""},
      {L"busy 0 500", true, Kind::kHoldBusy, 0, 500, L""},
      {L"received 0 C:\\out dir\\text.txt", true, Kind::kReceived, 0, 0, L"C:\\out dir\\text.txt"},
      {L"segments 1 C:\\s.txt", true, Kind::kSegments, 1, 0, L"C:\\s.txt"},
      {L"attach", false, Kind::kAttach, 0, 0, L""},
      {L"attach x", false, Kind::kAttach, 0, 0, L""},
      {L"attach 0 1", false, Kind::kAttach, 0, 0, L""},
      {L"busy 0", false, Kind::kAttach, 0, 0, L""},
      {L"received 0", false, Kind::kAttach, 0, 0, L""},
      {L"power 0", false, Kind::kAttach, 0, 0, L""},
      {L"", false, Kind::kAttach, 0, 0, L""},
  };
  // A refused case's kind, index, polls and file are never compared: continue skips them. A wrong
  // validity ends the test at once.
  for (const Case& c : cases) {
    const std::optional<StandInRequest> request = ParseStandInRequest(c.text);
    ASSERT_EQ(request.has_value(), c.valid) << c.text;
    if (!request) continue;
    EXPECT_EQ(request->kind, c.kind) << c.text;
    EXPECT_EQ(request->index, c.index) << c.text;
    EXPECT_EQ(request->polls, c.polls) << c.text;
    EXPECT_EQ(request->file, c.file) << c.text;
  }
}

// Backslash, carriage return and line feed are escaped, and each line ends in one line feed, so
// ParseState on the test side reads the value back. For example, Written:<CR>C:\a.EGV is written
// as Written:\rC:\\a.EGV. An empty value still gets its line.
TEST(AutomationStateTest, EachValueStaysOnItsLine) {
  EXPECT_EQ(StateLine(L"tray.info", L"Written:\rC:\\a.EGV"), L"tray.info=Written:\\rC:\\\\a.EGV\n");
  EXPECT_EQ(StateLine(L"k", L"a\nb"), L"k=a\\nb\n");
  EXPECT_EQ(StateLine(L"empty", L""), L"empty=\n");
}

}  // namespace
}  // namespace tessaroxa::designer

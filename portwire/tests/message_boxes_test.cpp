// The library's own boxes: shown on a thread of the link, answered by the link when the
// engraver comes back. Every wait is bounded; a box left open is closed before the test
// ends.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "jobcompiler/link_platform_win.h"
#include "jobcompiler/manual_event.h"

namespace tessaroxa::jobcompiler {
namespace {

constexpr DWORD kWaitMs = 10000;

HWND WaitForBox(const wchar_t* caption) {
  const ULONGLONG end = GetTickCount64() + kWaitMs;
  while (GetTickCount64() < end) {
    if (HWND box = FindWindowW(L"#32770", caption)) return box;
    Sleep(10);
  }
  return nullptr;
}

struct Case {
  const char* name;
  bool retry_box;     // else the next-job question
  bool answer_retry;  // what the link answers the retry box with
  bool expected;
};

TEST(MessageBoxesTest, AnOpenBoxIsAnsweredByItsCaption) {
  const Case cases[] = {
      {"retry box gets Retry", true, true, true},
      {"retry box gets Cancel", true, false, false},
      {"next-job question gets Cancel", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowStatusSink host;
    MessageBoxes boxes(host);
    const std::u16string caption = c.retry_box ? u"Engraver retry test" : u"Engraver next test";
    const std::wstring wide(caption.begin(), caption.end());
    std::atomic<bool> answer{!c.expected};
    ManualEvent answered;
    std::thread asker([&] {
      answer = c.retry_box ? boxes.AskRetry(caption, u"No answer 0")
                           : boxes.AskNextJob(caption, u"Start the next job?");
      answered.Set();
    });
    HWND box = WaitForBox(wide.c_str());
    EXPECT_NE(box, nullptr);
    if (c.retry_box) {
      boxes.AnswerOpenRetryBox(c.answer_retry);
      boxes.CancelOpenNextJobQuestion();  // no such box: nothing happens
    } else {
      boxes.CancelOpenNextJobQuestion();
    }
    const bool ended = answered.WaitFor(kWaitMs);
    EXPECT_TRUE(ended);
    if (!ended && box != nullptr) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    if (answered.WaitFor(kWaitMs)) {
      asker.join();
    } else {
      asker.detach();
    }
    EXPECT_EQ(answer, c.expected);
  }
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

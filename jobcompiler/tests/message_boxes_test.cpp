// The library's own boxes: shown on a thread of the link, answered by the link when the
// engraver comes back. Every wait is bounded; a box left open is closed before the test
// ends.
#include <gtest/gtest.h>

#include <atomic>
#include <string_view>
#include <thread>

#include "jobcompiler/link_platform_win.h"
#include "jobcompiler/manual_event.h"

namespace tessaroxa::jobcompiler {
namespace {

constexpr DWORD kAnswerWaitMs = 10000;

HWND WaitForBox(const wchar_t* caption) {
  const ULONGLONG end = GetTickCount64() + kAnswerWaitMs;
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
    const bool ended = answered.WaitFor(kAnswerWaitMs);
    EXPECT_TRUE(ended);
    if (!ended && box != nullptr) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    if (answered.WaitFor(kAnswerWaitMs)) {
      asker.join();
    } else {
      asker.detach();
    }
    EXPECT_EQ(answer, c.expected);
  }
}

BOOL CALLBACK TakeFirstDialog(HWND window, LPARAM found) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  if (std::wstring_view(class_name) != L"#32770") return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

HWND WaitForDialogOf(DWORD thread) {
  const ULONGLONG end = GetTickCount64() + kAnswerWaitMs;
  while (GetTickCount64() < end) {
    HWND found = nullptr;
    EnumThreadWindows(thread, TakeFirstDialog, reinterpret_cast<LPARAM>(&found));
    if (found != nullptr) return found;
    Sleep(10);
  }
  return nullptr;
}

TEST(MessageBoxesTest, ADialogOfTheSameTitleElsewhereIsLeftAlone) {
  WindowStatusSink host;
  MessageBoxes boxes(host);
  const std::u16string caption = u"Engraver decoy test";
  const std::wstring wide(caption.begin(), caption.end());
  std::atomic<bool> answer{false};
  ManualEvent answered;
  std::thread asker([&] {
    answer = boxes.AskRetry(caption, u"No answer 0");
    answered.Set();
  });
  ASSERT_NE(WaitForBox(wide.c_str()), nullptr);
  // Another dialog with the same title opens above the box, as another program's would.
  std::atomic<DWORD> decoy_thread{0};
  std::thread decoy([&] {
    decoy_thread = GetCurrentThreadId();
    MessageBoxW(nullptr, L"Someone else's question", wide.c_str(), MB_OKCANCEL | MB_SETFOREGROUND);
  });
  while (decoy_thread == 0) std::this_thread::yield();
  HWND other = WaitForDialogOf(decoy_thread);
  EXPECT_NE(other, nullptr);
  // It is the first one that a search of the desktop by title meets.
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(FindWindowW(L"#32770", wide.c_str()), other);

  boxes.AnswerOpenRetryBox(true);
  EXPECT_TRUE(answered.WaitFor(kAnswerWaitMs));
  EXPECT_TRUE(answer);
  EXPECT_TRUE(other != nullptr && IsWindow(other));  // not answered

  // Whatever happened, both boxes are closed before the test ends.
  if (!answered.WaitFor(0)) boxes.AnswerOpenRetryBox(false);
  if (other != nullptr) PostMessageW(other, WM_COMMAND, IDCANCEL, 0);
  decoy.join();
  if (!answered.WaitFor(kAnswerWaitMs)) {
    if (HWND box = FindWindowW(L"#32770", wide.c_str())) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
  }
  asker.join();
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

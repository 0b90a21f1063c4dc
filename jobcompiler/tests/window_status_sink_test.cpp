/*
 * Checks that WindowStatusSink posts WM_ENGRAVER_STATUS with the kind as wParam and the value as
 * lParam. Each test gets its own message-only window and reads that window's queue; the tests
 * cover the order of reports, posting with no host window, and a post from a second thread.
 */
#include "jobcompiler/window_status_sink_win.h"

#include <gtest/gtest.h>

namespace tessaroxa::jobcompiler {
namespace {

// Thread entry for CreateThread: exit code 0 means the post succeeded.
DWORD WINAPI PostReadyFromThread(void* parameter) {
  return static_cast<WindowStatusSink*>(parameter)->PostStatus(eskReady, 1) ? 0 : 1;
}

class WindowStatusSinkTest : public testing::Test {
 protected:
  void SetUp() override {
    // A message-only window of the system's own class: reports wait in its queue.
    window_ = CreateWindowExW(0, L"STATIC", L"host", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { DestroyWindow(window_); }

  bool NextReport(MSG& message) {
    // Removes only status messages, one per call, so successive calls read reports in the order
    // they were posted; false once none is left.
    return PeekMessageW(&message, window_, WM_ENGRAVER_STATUS, WM_ENGRAVER_STATUS, PM_REMOVE) != 0;
  }

  HWND window_ = nullptr;
};

TEST_F(WindowStatusSinkTest, PostsKindAndValueToTheHostWindowInOrder) {
  WindowStatusSink sink;
  sink.SetHostWindow(window_);
  static const wchar_t kName[] = L"job.EGV";
  EXPECT_TRUE(sink.PostStatus(eskCompilePercent, 42));
  EXPECT_TRUE(sink.PostStatus(eskJobFinished, -3));
  // Only the pointer travels in lParam; kName is static so its address stays valid while the
  // message waits.
  EXPECT_TRUE(sink.PostStatus(eskFileWritten, reinterpret_cast<std::intptr_t>(kName)));

  MSG message;
  ASSERT_TRUE(NextReport(message));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(eskCompilePercent));
  EXPECT_EQ(message.lParam, 42);
  ASSERT_TRUE(NextReport(message));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(eskJobFinished));
  EXPECT_EQ(message.lParam, -3);
  ASSERT_TRUE(NextReport(message));
  EXPECT_EQ(reinterpret_cast<const wchar_t*>(message.lParam), kName);
  EXPECT_FALSE(NextReport(message));
}

TEST_F(WindowStatusSinkTest, PostsNothingWithoutAHostWindow) {
  WindowStatusSink sink;
  EXPECT_FALSE(sink.PostStatus(eskDevice, 1));
  sink.SetHostWindow(window_);
  // Clearing the host after setting it must stop posts too.
  sink.SetHostWindow(nullptr);
  EXPECT_FALSE(sink.PostStatus(eskDevice, 1));
  MSG message;
  EXPECT_FALSE(NextReport(message));
}

TEST_F(WindowStatusSinkTest, ReportsFromAnotherThreadArrive) {
  WindowStatusSink sink;
  sink.SetHostWindow(window_);
  HANDLE thread = CreateThread(nullptr, 0, PostReadyFromThread, &sink, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  // The post is made before the thread exits, so after the wait the report is already queued.
  WaitForSingleObject(thread, INFINITE);
  // Starts at 1 so a failed GetExitCodeThread reads as a failed post.
  DWORD exit_code = 1;
  GetExitCodeThread(thread, &exit_code);
  CloseHandle(thread);
  EXPECT_EQ(exit_code, 0u);
  MSG message;
  ASSERT_TRUE(NextReport(message));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(eskReady));
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

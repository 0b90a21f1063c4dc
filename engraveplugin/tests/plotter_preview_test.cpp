// The engrave dialog's drawing of a plotter file's preview: the host's progress bar follows
// it, and a click on a stop control or Escape ends it, the click or key left queued.
#include <gtest/gtest.h>
#include <windows.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "engraveplugin/plotter_preview_win.h"
#include "jobcompiler/cmdforge.h"
#include "sealmodel/seal_messages.h"

namespace tessaroxa::engraveplugin {
namespace {

// Points at the running test's heard_ from SetUp until TearDown and is null otherwise; the window
// procedure is a plain function with no fixture to reach, so it records through this pointer.
std::vector<std::pair<std::intptr_t, std::intptr_t>>* gHeardProgress = nullptr;

// Records each progress message as the pair (wparam, lparam) and passes every other message on;
// the tests expect a start pair (0, 100), step pairs (1, n) with n above zero, and an end pair
// (-1, 0).
LRESULT CALLBACK ProgressHostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == sealmodel::WM_STATUS_PROGRESS && gHeardProgress != nullptr) {
    gHeardProgress->emplace_back(static_cast<std::intptr_t>(wparam), lparam);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

class PlotterPreviewTest : public testing::Test {
 protected:
  void SetUp() override {
    // Strokes jumping across a field, wide enough to take a while to draw.
    std::mt19937 random(11);
    // The fixed seed makes every run write the same 6000 pen-down points, each coordinate below
    // 1000.
    std::string text = "IN;PW0.1;PU0,0;PD";
    for (int i = 0; i < 6000; ++i) {
      text += std::to_string(random() % 1000) + "," + std::to_string(random() % 1000) + ",";
    }
    // Puts a semicolon in place of the trailing comma the loop leaves.
    text.back() = ';';
    file_ = folder_.File(L"crossing.plt", text);

    WNDCLASSW host_class{};
    host_class.lpfnWndProc = ProgressHostProc;
    host_class.hInstance = GetModuleHandleW(nullptr);
    host_class.lpszClassName = L"TessaroxaPreviewProgressHost";
    // The result goes unchecked: a later test in the same process finds the class already
    // registered under this name and creates its windows from it.
    RegisterClassW(&host_class);
    host_ = CreateWindowW(host_class.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                          nullptr, nullptr, host_class.hInstance, nullptr);
    stop_ = CreateWindowW(L"BUTTON", L"Stop", WS_CHILD | WS_VISIBLE, 0, 0, 80, 24, host_, nullptr,
                          host_class.hInstance, nullptr);
    ASSERT_NE(stop_, nullptr);
    gHeardProgress = &heard_;
    // The host receives the progress messages, and stop_ is the only control whose click ends the
    // drawing.
    watch_ = {host_, {stop_}, 0, 0};
  }
  void TearDown() override {
    // Cleared before the host is destroyed so nothing more reaches heard_; the queue is then
    // emptied so a click or key one test leaves queued cannot stop the next test's drawing.
    gHeardProgress = nullptr;
    DestroyWindow(host_);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  const tessaroxa::test_support::TempFolder folder_{L"tessaroxa_plotter_preview"};
  std::wstring file_;
  HWND host_ = nullptr;
  HWND stop_ = nullptr;
  PlotterPreviewWatch watch_;
  std::vector<std::pair<std::intptr_t, std::intptr_t>> heard_;
};

std::vector<unsigned char> Bits(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) return {};
  // bmWidthBytes includes each row's padding, so the copy covers every stored byte; a null or
  // unreadable bitmap gives an empty vector.
  std::vector<unsigned char> bits(static_cast<std::size_t>(info.bmWidthBytes) * info.bmHeight);
  GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
  return bits;
}

TEST_F(PlotterPreviewTest, ProgressRunsFromStartToCompleteAndThePixelsAreTheUnwatchedOnes) {
  HBITMAP plain = HPGLLoadFromFile(file_.c_str(), 0.8);
  HBITMAP watched = DrawPlotterPreview(file_, 0.8, watch_);
  ASSERT_NE(watched, nullptr);
  // Watching must not change the result: the pixels match the same file loaded at the same scale
  // without a watch.
  EXPECT_EQ(Bits(watched), Bits(plain));
  DeleteObject(plain);
  DeleteObject(watched);

  ASSERT_GE(heard_.size(), 3u);
  EXPECT_EQ(heard_.front(), std::make_pair(std::intptr_t{0}, std::intptr_t{100}));
  EXPECT_EQ(heard_.back(), std::make_pair(std::intptr_t{-1}, std::intptr_t{0}));
  std::intptr_t percent = 0;
  for (std::size_t i = 1; i + 1 < heard_.size(); ++i) {
    EXPECT_EQ(heard_[i].first, 1);
    EXPECT_GT(heard_[i].second, 0);
    percent += heard_[i].second;
  }
  // The steps may fall short of 100 through rounding, by at most 10; ten steps of 9 would give
  // exactly 90.
  EXPECT_LE(percent, 100);
  EXPECT_GE(percent, 90);
}

TEST_F(PlotterPreviewTest, AClickOnAStopControlOrEscapeEndsTheDrawingAndStaysQueued) {
  const struct {
    const char* name;
    UINT message;
    WPARAM key;
  } cases[] = {{"click on stop", WM_LBUTTONDOWN, MK_LBUTTON}, {"escape", WM_KEYDOWN, VK_ESCAPE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard_.clear();
    // Posted before the drawing starts, so the message is already waiting when the drawing checks
    // the queue.
    PostMessageW(stop_, c.message, c.key, 0);
    EXPECT_EQ(DrawPlotterPreview(file_, 0.8, watch_), nullptr);
    // The progress shown is completed, so the bar does not stay behind.
    ASSERT_FALSE(heard_.empty());
    EXPECT_EQ(heard_.back().first, -1);
    MSG message;
    // The click or key is still queued for the stop control, and removing it here keeps it out of
    // the next case.
    EXPECT_TRUE(PeekMessageW(&message, stop_, c.message, c.message, PM_REMOVE));
  }
  // Another key or a click elsewhere does not stop it.
  heard_.clear();
  PostMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  PostMessageW(stop_, WM_KEYDOWN, 'A', 0);
  HBITMAP drawn = DrawPlotterPreview(file_, 0.8, watch_);
  EXPECT_NE(drawn, nullptr);
  DeleteObject(drawn);
}

}  // namespace
}  // namespace tessaroxa::engraveplugin

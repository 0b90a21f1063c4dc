// Window tests need a display; these fail first when the run lacks one, so that a
// missing display is not mistaken for a fault of the code under test.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// The class is registered in SetUp and unregistered in TearDown, so each test registers it anew.
constexpr wchar_t kClassName[] = L"TessaroxaWindowEnvironmentTest";

struct PaintCounter {
  int paints = 0;
};

// The counter pointer given to CreateWindowExW arrives in WM_NCCREATE's lpCreateParams and is kept
// in the window's user data, from which WM_PAINT reads it back.
LRESULT CALLBACK CountingWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint validate the update region; without them WM_PAINT would keep
    // arriving.
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    reinterpret_cast<PaintCounter*>(GetWindowLongPtrW(window, GWLP_USERDATA))->paints++;
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

class WindowEnvironmentTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = CountingWndProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = kClassName;
    ASSERT_NE(RegisterClassW(&window_class), 0);
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
    UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
  }

  HWND window_ = nullptr;
  PaintCounter counter_;
};

TEST_F(WindowEnvironmentTest, ShownWindowHasItsClientSizeAndIsPainted) {
  window_ = CreateWindowExW(0, kClassName, L"test", WS_POPUP, 10, 10, 120, 80, nullptr, nullptr,
                            GetModuleHandleW(nullptr), &counter_);
  ASSERT_NE(window_, nullptr) << "no display: window tests need one (Xvfb)";
  // The window is shown without taking activation. UpdateWindow sends WM_PAINT at once, so the
  // count reaches 1 without a message loop.
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);

  RECT client;
  ASSERT_TRUE(GetClientRect(window_, &client));
  // A WS_POPUP window has no border or caption, so its client area is the full 120 × 80 it was
  // given.
  EXPECT_EQ(client.right - client.left, 120);
  EXPECT_EQ(client.bottom - client.top, 80);
  EXPECT_GE(counter_.paints, 1);
}

TEST_F(WindowEnvironmentTest, ScreenHasAColourDepthForDibDrawing) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  // Drawing into DIBs needs at least 16 bits per pixel and a positive logical resolution.
  EXPECT_GE(GetDeviceCaps(screen, BITSPIXEL), 16);
  EXPECT_GT(GetDeviceCaps(screen, LOGPIXELSX), 0);
  ReleaseDC(nullptr, screen);
}

}  // namespace

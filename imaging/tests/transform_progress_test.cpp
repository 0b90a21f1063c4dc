/*
 * Checks that the transform exports report progress to a window handle. Each WM_USER + 20 message
 * with wparam 1 and lparam 10 counts as one step, and any other form of it counts as a bad step.
 * The count is reset before each export. The test expects five steps from the pipeline, from
 * ClipBitmap and from ClipMonochrome on a 1-bit picture, one step from ClipMonochrome on a 24-bit
 * picture, and no bad steps.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "imaging/pixvane.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging::test_support {
namespace {

// Globals, because the window procedure is a plain function with no test object to reach.
int gSteps = 0;
int gBadSteps = 0;

LRESULT CALLBACK CountSteps(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_USER + 20) {
    (wparam == 1 && lparam == 10 ? gSteps : gBadSteps) += 1;
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// A window that counts the status bar's progress messages.
class ProgressWindow {
 public:
  ProgressWindow() {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = CountSteps;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"PixvaneProgressCounter";
    // A second registration fails and that failure is ignored; CreateWindowW still finds the
    // class.
    RegisterClassW(&window_class);
    // HWND_MESSAGE makes a message-only window, which needs no size and is never shown.
    window_ = CreateWindowW(L"PixvaneProgressCounter", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    gSteps = gBadSteps = 0;
  }
  ~ProgressWindow() { DestroyWindow(window_); }
  HWND get() const { return window_; }

 private:
  HWND window_;
};

HBITMAP WhiteWithInk(int width, int height) {
  HBITMAP bitmap = Create24BitDIBitmap(width, height);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  SetPixelV(dc, 3, 3, RGB(0, 0, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

TEST(TransformProgress, EachExportReportsItsSteps) {
  ProgressWindow window;
  ASSERT_NE(window.get(), nullptr);
  OwnedBitmap picture(WhiteWithInk(40, 30));

  OwnedBitmap piped(MirrorRotateClipNoiseAAImage(picture.get(), 450, 5, 1, 0, 1, window.get()));
  EXPECT_TRUE(piped);
  EXPECT_EQ(gSteps, 5);

  gSteps = 0;
  int size[2] = {};
  OwnedBitmap clipped(ClipBitmap(picture.get(), 2, size, window.get()));
  EXPECT_EQ(gSteps, 5);

  gSteps = 0;
  EXPECT_EQ(ClipMonochrome(picture.get(), window.get()), picture.get());
  EXPECT_EQ(gSteps, 1) << "not a 1-bit picture: one step";

  gSteps = 0;
  HBITMAP mono = Create1BitDIBitmap(8, 8);  // all black: ink everywhere
  EXPECT_EQ(ClipMonochrome(mono, window.get()), mono);
  EXPECT_EQ(gSteps, 5);
  DeleteObject(mono);
  EXPECT_EQ(gBadSteps, 0);
}

}  // namespace
}  // namespace tessaroxa::imaging::test_support

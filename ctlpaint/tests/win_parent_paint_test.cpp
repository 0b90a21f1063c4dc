// Controls painting over their parent: the parent's background under them, their
// visible part and a focus frame on the parent.
#include <gtest/gtest.h>

#include "ctlpaint/paintvane.h"
#include "ctlpaint/tests/dib_surface.h"

namespace {

using tessaroxa::ctlpaint::test_support::DibSurface;
using tessaroxa::ctlpaint::test_support::kBlack;

constexpr COLORREF kParentFill = RGB(10, 20, 30);
constexpr COLORREF kMark = RGB(200, 0, 0);

// Erases far beyond its client area, with a mark at (50, 60) of it.
LRESULT CALLBACK EraseProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg != WM_ERASEBKGND) return DefWindowProcW(wnd, msg, wparam, lparam);
  const HDC dc = reinterpret_cast<HDC>(wparam);
  const HBRUSH fill = CreateSolidBrush(kParentFill);
  const HBRUSH mark = CreateSolidBrush(kMark);
  const RECT everything{-500, -500, 2000, 2000};
  const RECT dot{50, 60, 51, 61};
  FillRect(dc, &everything, fill);
  FillRect(dc, &dot, mark);
  DeleteObject(fill);
  DeleteObject(mark);
  return 1;
}

const wchar_t* EraseClass() {
  static const wchar_t* name = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = EraseProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ParentPaintTestErase";
    RegisterClassW(&wc);
    return L"ParentPaintTestErase";
  }();
  return name;
}

class Window {
 public:
  Window(const wchar_t* cls, DWORD style, int x, int y, int w, int h, HWND parent = nullptr)
      : wnd_(CreateWindowExW(0, cls, L"", style, x, y, w, h, parent, nullptr,
                             GetModuleHandleW(nullptr), nullptr)) {}
  ~Window() { DestroyWindow(wnd_); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  HWND wnd() const { return wnd_; }

 private:
  HWND wnd_;
};

TEST(TransparentBackgroundTest, ParentPaintsUnderTheControlClippedToItsClient) {
  Window parent(EraseClass(), WS_POPUP, 0, 0, 100, 100);
  ASSERT_NE(parent.wnd(), nullptr);
  DibSurface surface(80, 80, kBlack);
  ASSERT_TRUE(TransparentDrawControlBkgnd(surface.dc(), 40, 50, parent.wnd()));
  EXPECT_EQ(surface.At(10, 10), kMark);        // the parent's (50, 60)
  EXPECT_EQ(surface.At(0, 0), kParentFill);    // its (40, 50)
  EXPECT_EQ(surface.At(59, 49), kParentFill);  // its (99, 99), the last client pixel
  EXPECT_EQ(surface.At(60, 49), kBlack);       // beyond its client width
  EXPECT_EQ(surface.At(59, 50), kBlack);       // beyond its client height
  // The DC is as it was: origin and clipping.
  POINT origin{1, 1};
  GetViewportOrgEx(surface.dc(), &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  const HRGN clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(surface.dc(), clip), 0);
  DeleteObject(clip);

  EXPECT_FALSE(TransparentDrawControlBkgnd(nullptr, 0, 0, parent.wnd()));
  EXPECT_FALSE(TransparentDrawControlBkgnd(surface.dc(), 0, 0, nullptr));
}

TEST(ControlVisibleRectTest, CutByAncestorsAndTheDesktop) {
  // A top-level window hanging 30 pixels off the desktop's left edge, with a child.
  Window top(L"STATIC", WS_POPUP, -30, 100, 200, 200);
  Window child(L"STATIC", WS_CHILD | WS_VISIBLE, 20, 20, 100, 100, top.wnd());
  struct Case {
    HWND parent;
    RECT bounds;
    RECT expected;
  };
  const Case cases[] = {
      {child.wnd(), {10, 10, 60, 40}, {0, 0, 50, 30}},    // wholly visible
      {child.wnd(), {90, 80, 130, 130}, {0, 0, 10, 20}},  // cut by the child
      {child.wnd(), {-10, 10, 20, 40}, {20, 0, 30, 30}},  // off the desktop, not the child
      {top.wnd(), {0, 0, 50, 50}, {30, 0, 50, 50}},       // cut by the desktop
      {top.wnd(), {190, 190, 250, 250}, {0, 0, 10, 10}},  // cut by the top window
      {child.wnd(), {200, 200, 250, 250}, {0, 0, 0, 0}},  // nothing visible
      {child.wnd(), {10, 10, 10, 40}, {0, 0, 0, 0}},      // empty bounds
      {nullptr, {10, 10, 60, 40}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    RECT r{7, 7, 7, 7};
    ControlVisibleRect(&r, c.parent, c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom);
    EXPECT_TRUE(EqualRect(&r, &c.expected))
        << c.bounds.left << "," << c.bounds.top << " -> " << r.left << "," << r.top << ","
        << r.right << "," << r.bottom;
  }
  ControlVisibleRect(nullptr, child.wnd(), 0, 0, 10, 10);  // no crash
}

TEST(ControlParentDrawFocusTest, NeedsAParent) {
  Window parent(L"STATIC", WS_POPUP, 0, 0, 100, 100);
  EXPECT_TRUE(ControlParentDrawFocus(parent.wnd(), 10, 10, 50, 50));
  EXPECT_TRUE(ControlParentDrawFocus(parent.wnd(), 10, 10, 50, 50));
  EXPECT_FALSE(ControlParentDrawFocus(nullptr, 10, 10, 50, 50));
}

}  // namespace

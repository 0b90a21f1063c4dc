// The frame and client window procedures on a real MDI frame under Wine, and the
// menu item painter on a memory DC.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/tests/message_pump_win.h"
#include "ctlpaint/paintvane.h"

namespace {

HWND g_client = nullptr;
WNDPROC g_client_prev = nullptr;
bool g_flat = false;
int g_child_count = 0;
HBRUSH g_background = nullptr;
std::vector<int> g_redraws;
std::vector<bool> g_visible_at_redraw;
std::vector<std::array<TShortCut, 5>> g_shortcuts;

void WINAPI OnRedraw(int value) {
  g_redraws.push_back(value);
  g_visible_at_redraw.push_back((GetWindowLongPtrW(g_client, GWL_STYLE) & WS_VISIBLE) != 0);
}
void WINAPI OnShortcuts(TShortCut a, TShortCut b, TShortCut c, TShortCut d, TShortCut e) {
  g_shortcuts.push_back({a, b, c, d, e});
}

LRESULT CALLBACK FramePrevious(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefFrameProcW(wnd, g_client, msg, wparam, lparam);
}
LRESULT CALLBACK FrameProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return MainFormWndProc(wnd, g_client, reinterpret_cast<void*>(FramePrevious), true, 0, OnRedraw,
                         OnShortcuts, nullptr, msg, wparam, lparam);
}
LRESULT CALLBACK ClientProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return MainClientWndProc(wnd, reinterpret_cast<void*>(g_client_prev), nullptr, g_background,
                           g_flat, g_child_count, msg, wparam, lparam);
}

void Pump() { tessaroxa::test_support::DispatchWaitingMessages(); }

bool ClientVisible() { return (GetWindowLongPtrW(g_client, GWL_STYLE) & WS_VISIBLE) != 0; }

class MdiFrameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSW frame{};
    frame.lpfnWndProc = FrameProc;
    frame.hInstance = GetModuleHandleW(nullptr);
    frame.lpszClassName = L"TessaroxaTestFrame";
    RegisterClassW(&frame);
    WNDCLASSW child{};
    child.lpfnWndProc = DefMDIChildProcW;
    child.hInstance = GetModuleHandleW(nullptr);
    child.lpszClassName = L"TessaroxaTestChild";
    RegisterClassW(&child);
  }

  void SetUp() override {
    g_redraws.clear();
    g_visible_at_redraw.clear();
    g_shortcuts.clear();
    g_background = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    frame_ = CreateWindowExW(0, L"TessaroxaTestFrame", L"Frame", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                             480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(frame_, nullptr);
    CLIENTCREATESTRUCT create{};
    g_client = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 400, frame_,
                               nullptr, GetModuleHandleW(nullptr), &create);
    ASSERT_NE(g_client, nullptr);
    g_client_prev = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(g_client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ClientProc)));
    ShowWindow(frame_, SW_SHOWNOACTIVATE);
    for (int i = 0; i < 3; ++i) {
      MDICREATESTRUCTW child{};
      child.szClass = L"TessaroxaTestChild";
      child.szTitle = L"Document";
      child.hOwner = GetModuleHandleW(nullptr);
      child.x = child.y = child.cx = child.cy = CW_USEDEFAULT;
      children_[i] = reinterpret_cast<HWND>(
          SendMessageW(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&child)));
      ASSERT_NE(children_[i], nullptr);
    }
    g_child_count = 3;
    Pump();
    g_redraws.clear();
    g_visible_at_redraw.clear();
  }

  void TearDown() override {
    DestroyWindow(frame_);
    Pump();
    g_client = nullptr;
  }

  HWND frame_ = nullptr;
  HWND children_[3] = {};
};

TEST_F(MdiFrameTest, ArrangingResumesRedrawThroughTheFrame) {
  for (UINT msg : {WM_MDICASCADE, WM_MDITILE, WM_MDIICONARRANGE}) {
    g_redraws.clear();
    g_visible_at_redraw.clear();
    SendMessageW(g_client, msg, 0, 0);
    EXPECT_EQ(g_redraws, std::vector<int>{1}) << msg;
    EXPECT_EQ(g_visible_at_redraw, std::vector<bool>{false}) << msg;  // off until then
    EXPECT_TRUE(ClientVisible()) << msg;
  }
}

TEST_F(MdiFrameTest, DestroyingNeverLeavesTheClientFrozen) {
  // Another child stays active: the client resumes by itself.
  SendMessageW(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(children_[2]), 0);
  EXPECT_TRUE(g_redraws.empty());
  EXPECT_TRUE(ClientVisible());
  // The last child: through the frame.
  g_child_count = 1;
  SendMessageW(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(children_[1]), 0);
  SendMessageW(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(children_[0]), 0);
  EXPECT_EQ(g_redraws, (std::vector<int>{1, 1}));
  EXPECT_TRUE(ClientVisible());
}

TEST_F(MdiFrameTest, ActivatingAnotherChildResumesRedraw) {
  const HWND active = reinterpret_cast<HWND>(SendMessageW(g_client, WM_MDIGETACTIVE, 0, 0));
  SendMessageW(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(active), 0);
  Pump();
  EXPECT_TRUE(g_redraws.empty());  // already active: nothing frozen
  const HWND other = active == children_[0] ? children_[1] : children_[0];
  SendMessageW(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(other), 0);
  Pump();
  EXPECT_EQ(g_redraws, std::vector<int>{1});
  EXPECT_TRUE(ClientVisible());
  SendMessageW(g_client, WM_MDINEXT, 0, 0);
  Pump();
  EXPECT_TRUE(ClientVisible());
}

TEST_F(MdiFrameTest, EditShortcutsAndRedrawMessages) {
  SendMessageW(frame_, WM_EDITSHORTCUTS, 1, 0);
  SendMessageW(frame_, WM_EDITSHORTCUTS, 0, 0);
  SendMessageW(frame_, WM_EDITSHORTCUTS, static_cast<WPARAM>(-1), 0);
  using Words = std::array<TShortCut, 5>;
  ASSERT_EQ(g_shortcuts.size(), 3u);
  EXPECT_EQ(g_shortcuts[0], (Words{0x405A, 0x4043, 0x4058, 0x4056, 0x002E}));
  EXPECT_EQ(g_shortcuts[1], Words{});
  EXPECT_EQ(g_shortcuts[2], Words{});
  EXPECT_EQ(SendMessageW(frame_, WM_MDIREDRAW, 0, 0), 0);
  EXPECT_TRUE(g_redraws.empty());
  SendMessageW(g_client, WM_SETREDRAW, FALSE, 0);
  EXPECT_EQ(SendMessageW(frame_, WM_MDIREDRAW, 1, 0), 0);
  EXPECT_EQ(g_redraws, std::vector<int>{1});
  EXPECT_TRUE(ClientVisible());
}

TEST_F(MdiFrameTest, FlatClientSwitchesTheEdge) {
  const auto edge = [] { return (GetWindowLongPtrW(g_client, GWL_EXSTYLE) & WS_EX_CLIENTEDGE); };
  g_flat = true;
  EXPECT_EQ(SendMessageW(g_client, WM_FLATCLIENT, 0, 0), 1);
  EXPECT_EQ(edge(), 0);
  g_flat = false;
  SendMessageW(g_client, WM_FLATCLIENT, 0, 0);
  EXPECT_NE(edge(), 0);
}

TEST_F(MdiFrameTest, GridBackground) {
  RECT client{};
  GetClientRect(g_client, &client);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(SendMessageW(g_client, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  const int step = GetDeviceCaps(dc, LOGPIXELSY) / 12;
  EXPECT_EQ(GetPixel(dc, step, 3), RGB(146, 148, 146));
  EXPECT_EQ(GetPixel(dc, 3, step), RGB(146, 148, 146));
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 255, 255));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(MenuItemTest, StripSelectionLineAndChecks) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -24, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const int w = GetSystemMetrics(SM_CXMENUSIZE) + 4;
  const COLORREF white = RGB(255, 255, 255), frame = RGB(49, 105, 198), fill = RGB(198, 211, 239),
                 strip = RGB(212, 208, 200), gray = RGB(128, 128, 128);
  const auto draw = [&](bool selected, bool checked, bool radio, bool line) {
    return DrawMenuItem(dc, 0, 0, 200, 24, L"Undo", L"Ctrl+Z", white, frame, fill, strip, gray,
                        RGB(0, 0, 0), selected, false, checked, radio, line);
  };
  ASSERT_TRUE(draw(false, false, false, false));
  EXPECT_EQ(GetPixel(dc, 1, 12), strip);
  EXPECT_EQ(GetPixel(dc, w + 2, 2), white);
  ASSERT_TRUE(draw(true, false, false, false));
  EXPECT_EQ(GetPixel(dc, 0, 12), frame);
  EXPECT_EQ(GetPixel(dc, 2, 2), fill);
  ASSERT_TRUE(draw(false, false, false, true));
  EXPECT_EQ(GetPixel(dc, w + 10, 11), gray);
  EXPECT_EQ(GetPixel(dc, w + 4, 11), white);
  ASSERT_TRUE(draw(false, true, true, false));
  EXPECT_EQ(GetPixel(dc, w / 2, 12), RGB(0, 0, 0));
  ASSERT_TRUE(draw(false, true, false, false));
  EXPECT_EQ(GetPixel(dc, 1, 1), frame);
  EXPECT_FALSE(DrawMenuItem(nullptr, 0, 0, 1, 1, L"", L"", 0, 0, 0, 0, 0, 0, false, false, false,
                            false, false));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace

// The window, instance and control helpers on real windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctlpaint/paintvane.h"

namespace {

// A top-level window with a child whose client area is 100 x 80.
class Windows : public testing::Test {
 protected:
  // The parent is overlapped but never shown. The child sits at (12, 34) in the parent's client
  // area.
  void SetUp() override {
    parent_ = CreateWindowExW(0, L"STATIC", L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr,
                              nullptr, nullptr, nullptr);
    child_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 12, 34, 100, 80, parent_,
                             nullptr, nullptr, nullptr);
    // A failed ASSERT in SetUp skips the test body when the child is missing.
    ASSERT_NE(child_, nullptr);
  }
  // Destroying the parent also destroys the child.
  void TearDown() override { DestroyWindow(parent_); }

  HWND parent_ = nullptr;
  HWND child_ = nullptr;
};

TEST_F(Windows, BoundsInTheParentsClientArea) {
  RECT r{};
  // The result is in the parent's client coordinates: 12 + 100 = 112 and 34 + 80 = 114.
  ASSERT_TRUE(GetWindowBoundsRect(child_, &r));
  EXPECT_EQ(r.left, 12);
  EXPECT_EQ(r.top, 34);
  EXPECT_EQ(r.right, 112);
  EXPECT_EQ(r.bottom, 114);
  r = RECT{1, 2, 3, 4};
  EXPECT_FALSE(GetWindowBoundsRect(parent_, &r));  // a top-level window has no parent
  // The failed call also zeroes the rectangle.
  EXPECT_EQ(r.right, 0);
  EXPECT_FALSE(GetWindowBoundsRect(nullptr, &r));
  // In both calls WMSetRedraw returns the flag it was given.
  EXPECT_TRUE(WMSetRedraw(child_, true, 1));
  EXPECT_FALSE(WMSetRedraw(child_, false, 1));
}

TEST_F(Windows, NewTopLeftCentresOrClamps) {
  int left = 0, top = 0;
  // A width of 50 fits in the child's 100, so it is centred at (100 - 50) / 2 = 25 and the -3 is
  // ignored. A height of 300 exceeds 80, so a top of -250 is clamped to 80 - 300 = -220.
  ASSERT_TRUE(GetControlNewTopLeft(child_, -3, -250, 50, 300, &left, &top));
  EXPECT_EQ(left, 25);
  EXPECT_EQ(top, -220);
  EXPECT_FALSE(GetControlNewTopLeft(nullptr, 0, 0, 1, 1, &left, &top));
}

TEST_F(Windows, ScrollByDeltaWithAndWithoutBars) {
  int pos[2] = {5, 50};
  POINT delta{9, 9};
  // With only a vertical bar, the vertical move of 20 goes into pos[1], taking it from 50 to 30,
  // and delta.y stays 0. The horizontal request of -60 is cut to -40.
  GetScrollByDelta(&delta, child_, -40, -10, 140, 300, false, true, pos, -60, 20);
  EXPECT_EQ(delta.x, -40);  // right edge 140 stops at the client's 100
  EXPECT_EQ(delta.y, 0);
  EXPECT_EQ(pos[0], 5);
  EXPECT_EQ(pos[1], 30);
}

TEST(MetricExportsTest, SpinButtonAndCheckBoxSizes) {
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // The scroll bar width rounded up to an even number: 17 becomes 18.
  EXPECT_EQ(SpinEditDefButtonWidth(), bar + bar % 2);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const int h = GetHeightOfFont(font, false);
  // The height with false is at least the height with true.
  EXPECT_GT(h, GetHeightOfFont(font, true) - 1);
  EXPECT_GT(SpinEditFixHeight(font), h);
  SIZE size{};
  // The call returns the height it filled in. The width exceeds the text width by more than 13.
  EXPECT_EQ(AdjustSizeOfCheckBox(&size, font, L"Mirror"), size.cy);
  EXPECT_GT(size.cx, GetTextWidth(font, L"Mirror") + 13);
  EXPECT_GT(ComboBoxFixItemHeight(font), 2);
  EXPECT_GT(GetDCPixelsPerInch(nullptr), 0);
  // Escapement and orientation are in tenths of a degree, so 900 means 90 degrees. A negative
  // lfHeight asks for the character height.
  HFONT rotated = CreateFontFromHFONT(font, 900, 12, L"Arial");
  ASSERT_NE(rotated, nullptr);
  LOGFONTW description{};
  GetObjectW(rotated, sizeof(description), &description);
  EXPECT_EQ(description.lfEscapement, 900);
  EXPECT_EQ(description.lfOrientation, 900);
  EXPECT_EQ(std::wstring(description.lfFaceName), L"Arial");
  EXPECT_LT(description.lfHeight, 0);
  DeleteObject(rotated);
}

TEST_F(Windows, EditFormattingRectangle) {
  HWND edit = CreateWindowExW(0, L"EDIT", L"12", WS_CHILD | ES_MULTILINE, 0, 0, 120, 21, parent_,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  RECT client{};
  GetClientRect(edit, &client);
  RECT r{};
  // With true and 30, the formatting rectangle starts at x 1, ends 38 pixels before the client's
  // right edge and reaches one row below its bottom.
  AdjustTextBoxOfEdit(&r, edit, nullptr, true, 30);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.right, client.right - 38);
  EXPECT_EQ(r.bottom, client.bottom + 1);
}

// A modeless dialog ends through DestroyWindow on WM_CLOSE. Returning TRUE for WM_INITDIALOG lets
// the system set the focus.
INT_PTR CALLBACK BlankDialogProc(HWND wnd, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_CLOSE) {
    DestroyWindow(wnd);
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}

// A modeless dialog of this process with a given title.
HWND CreateOwnDialog(const wchar_t* title) {
  // DLGTEMPLATE followed by three zero words: no menu, the default dialog class and an empty
  // title. alignas(4) gives the template its required DWORD alignment.
  struct alignas(4) Template {
    DLGTEMPLATE header;
    WORD menu, window_class, title;
  } blank{};
  blank.header.style = WS_POPUP | WS_CAPTION;
  // The size is in dialog units.
  blank.header.cx = 100;
  blank.header.cy = 50;
  HWND dialog = CreateDialogIndirectParamW(nullptr, &blank.header, nullptr, &BlankDialogProc, 0);
  // The title is set after creation, since the template's title is empty.
  if (dialog != nullptr) SetWindowTextW(dialog, title);
  return dialog;
}

TEST(CloseMessageBoxTest, ClosesOwnDialogByTitle) {
  HWND dialog = CreateOwnDialog(L"Paintvane test box");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CloseMessageBox(L"Some other box"), nullptr);
  // The dialog is already gone when the call returns.
  EXPECT_EQ(CloseMessageBox(L"Paintvane test box"), dialog);
  EXPECT_FALSE(IsWindow(dialog));
  // A plain window of that title is no box.
  HWND plain = CreateWindowExW(0, L"STATIC", L"Paintvane test box", WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, nullptr, nullptr);
  // A STATIC popup with the same title is neither closed nor returned.
  EXPECT_EQ(CloseMessageBox(L"Paintvane test box"), nullptr);
  EXPECT_TRUE(IsWindow(plain));
  DestroyWindow(plain);
}

// Written by the callbacks below and reset at the start of the test that uses them.
int g_font_changes = 0;
std::vector<UINT> g_previous_messages;

void WINAPI CountFontChange() { ++g_font_changes; }

LRESULT CALLBACK PreviousProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  g_previous_messages.push_back(msg);
  // Every message is logged. WM_USER + 77 answers 42, so the test can see the previous procedure's
  // result come back.
  return msg == WM_USER + 77 ? 42 : DefWindowProcW(wnd, msg, wparam, lparam);
}

TEST_F(Windows, ApplicationWndProcForwardsAndNotifiesFontChanges) {
  g_font_changes = 0;
  g_previous_messages.clear();
  const UINT instance_message = RegisterWindowMessageW(L"Paintvane test instance");
  auto previous = reinterpret_cast<void*>(&PreviousProc);
  const TFontChangeCallback on_font_change = &CountFontChange;
  EXPECT_EQ(
      ApplicationWndProc(parent_, previous, on_font_change, WM_USER + 77, instance_message, 0, 0),
      42);
  // WM_FONTCHANGE calls the callback once and is still forwarded, which adds the second logged
  // message.
  ApplicationWndProc(parent_, previous, on_font_change, WM_FONTCHANGE, instance_message, 0, 0);
  EXPECT_EQ(g_font_changes, 1);
  ASSERT_EQ(g_previous_messages.size(), 2u);
  // The instance message is handled here, not forwarded.
  const LRESULT result = ApplicationWndProc(parent_, previous, on_font_change, instance_message,
                                            instance_message, 0, 0);
  EXPECT_TRUE(result == 0 || result == 1);
  EXPECT_EQ(g_previous_messages.size(), 2u);
}

TEST(SingleInstanceTest, FirstStartOwnsTheMutex) {
  // The process id makes the name unique to each run.
  const std::wstring name = L"Paintvane test mutex " + std::to_wstring(GetCurrentProcessId());
  UINT message = 0;
  // On the first start the call returns false and hands back the message registered under the same
  // name.
  EXPECT_FALSE(ApplicationExists(&message, name.c_str()));
  EXPECT_EQ(message, RegisterWindowMessageW(name.c_str()));
  EXPECT_NE(message, 0u);
}

TEST(SingleInstanceTest, NameTakenByAnotherKindOfObjectIsNoFreeStart) {
  const std::wstring name = L"Paintvane test event " + std::to_wstring(GetCurrentProcessId());
  // A named event already holds the name, so the call reports the application as existing.
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
  ASSERT_NE(event, nullptr);
  UINT message = 0;
  EXPECT_TRUE(ApplicationExists(&message, name.c_str()));
  CloseHandle(event);
}

TEST(SingleInstanceTest, HandOverWithoutMainWindowFails) {
  const UINT message = RegisterWindowMessageW(L"Paintvane test nobody listens");
  // No main window answers the message, so the hand-over fails.
  EXPECT_FALSE(ApplicationExecute(GetModuleHandleW(nullptr), L"C:\\a.dyz", message));
}

TEST_F(Windows, FlatSpinButtonAndBordersPaint) {
  HDC dc = GetDC(child_);
  EXPECT_TRUE(PaintFlatSpinButton(child_, dc, false));
  // The call still succeeds with a null DC.
  EXPECT_TRUE(PaintFlatSpinButton(child_, nullptr, true));
  RECT r{};
  // The rectangle receives the child's client size, 100 x 80.
  PaintBorderOfWincontrol(&r, child_, dc, nullptr, RGB(255, 255, 255));
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 80);
  EXPECT_TRUE(PaintBoxOfCheckBox(child_, nullptr));
  EXPECT_TRUE(DrawSpinEditMetricUnit(dc, child_, nullptr, L"mm", 18));
  EXPECT_TRUE(DrawUnicodeComboBoxItems(dc, 0, 0, 0, 100, 20, L"Item", nullptr, RGB(1, 2, 3),
                                       RGB(4, 5, 6), 2, true));
  ReleaseDC(child_, dc);
}

}  // namespace

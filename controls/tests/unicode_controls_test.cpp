// The push button, headings, edits, memo, tool bar and control bar on a shown form,
// driven by the window messages a user's mouse, keyboard and theme switch send.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/control_bar_win.h"
#include "controls/label_color_box_win.h"
#include "controls/tests/window_fixture_win.h"
#include "controls/unicode_button_win.h"
#include "controls/unicode_edits_win.h"
#include "controls/unicode_labels_win.h"
#include "ctlpaint/paintvane.h"

namespace tessaroxa::controls {
namespace {

// Packs client coordinates the way mouse messages carry them: x in the low word, y in the high
// word, each cut to 16 bits. At(200, 5) gives 0x000500C8.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// A shown form holding an edit and two buttons. OK hands mrOk to the form, and Cancel is the
// cancel button with mrCancel. Each button's OnClick appends its name to clicks, so tests can
// check both which buttons fired and in what order.
class ButtonTest : public test_support::FormTest {
 protected:
  // Every control gets its parent, text and bounds before ShowForm, so each test starts on a form
  // that is already shown.
  void SetUp() override {
    FormTest::SetUp();
    edit = new TQelUnicodeEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 120, 21);
    ok = new TQelUnicodeButton(&form);
    ok->SetParent(&form);
    // The ampersand makes O the accelerator, which TheAcceleratorClicks reaches through
    // CM_DIALOGCHAR.
    ok->SetText(L"&OK");
    ok->SetModalResult(framework::mrOk);
    ok->SetBounds(10, 60, 75, 23);
    cancel = new TQelUnicodeButton(&form);
    cancel->SetParent(&form);
    cancel->SetText(L"Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(framework::mrCancel);
    cancel->SetBounds(100, 60, 75, 23);
    ok->OnClick = [this](framework::TControl*) { clicks.push_back(L"ok"); };
    cancel->OnClick = [this](framework::TControl*) { clicks.push_back(L"cancel"); };
    ShowForm();
  }
  // A key with Ctrl held or not, as the keyboard sends it to the focused window.
  void Key(WORD key, bool ctrl = false) {
    // Rewrites the thread's keyboard state so GetKeyState sees Ctrl held, or not held, while the
    // focused window handles the key.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    // Goes to whichever window has the focus, so the test chooses the target by moving the focus
    // first. The lParam of 1 is a repeat count of one.
    SendMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    // Clears Ctrl again so later keys and tests never inherit it.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }

  TQelUnicodeEdit* edit = nullptr;
  TQelUnicodeButton* ok = nullptr;
  TQelUnicodeButton* cancel = nullptr;
  std::vector<std::wstring> clicks;
};

// A parentless button starts at 75 by 23 and is a tab stop. On the form, its height is fitted to
// the caption: text height plus 10, or plus 8 when small.
TEST_F(ButtonTest, ANewButtonAndItsHeightRule) {
  TQelUnicodeButton fresh(nullptr);
  EXPECT_EQ(fresh.Width(), 75);
  EXPECT_EQ(fresh.Height(), 23);
  EXPECT_TRUE(fresh.TabStop());
  SIZE text{};
  GetTextSize(&text, ok->Font().Handle(), L"&OK");
  // With a 13-pixel text height this is 23, and 21 once small.
  EXPECT_EQ(ok->Height(), text.cy + 10);
  ok->SetSmall(true);
  EXPECT_EQ(ok->Height(), text.cy + 8);
  // A resize keeps the requested width of 90, but the height of 50 is fitted back to text height
  // plus 8.
  ok->SetBounds(ok->Left(), ok->Top(), 90, 50);  // a resize re-fits
  EXPECT_EQ(ok->Height(), text.cy + 8);
  EXPECT_EQ(ok->Width(), 90);
}

// Walks the button through hot, down with focus and capture, then back to normal when dragged off.
// Releasing outside gives no click, and the form's modal result stays mrNone.
TEST_F(ButtonTest, LeavingWithTheButtonHeldAndReleasingOutsideIsNoClick) {
  HWND button = ok->Handle();
  SendMessageW(button, WM_MOUSEMOVE, 0, At(5, 5));
  EXPECT_EQ(ok->MouseState(), TButtonMouse::Hot);
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(ok->MouseState(), TButtonMouse::Down);
  EXPECT_TRUE(ok->Focused());
  EXPECT_EQ(GetCapture(), button);
  // The capture taken on the press is what lets this move at x 200, outside the 75-pixel button,
  // reach the button at all.
  SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, At(200, 5));
  EXPECT_EQ(ok->MouseState(), TButtonMouse::Normal);
  SendMessageW(button, WM_LBUTTONUP, 0, At(200, 5));
  EXPECT_EQ(ok->MouseState(), TButtonMouse::Normal);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(form.ModalResult(), framework::mrNone);

  // Pressed and released on it: a click that hands its modal result to the form.
  SendMessageW(button, WM_MOUSEMOVE, 0, At(5, 5));
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  SendMessageW(button, WM_LBUTTONUP, 0, At(5, 5));
  EXPECT_EQ(clicks, std::vector<std::wstring>{L"ok"});
  EXPECT_EQ(ok->MouseState(), TButtonMouse::Normal);
  EXPECT_EQ(form.ModalResult(), framework::mrOk);
}

// The edit holds the focus, so Enter and Esc must reach the default and cancel buttons through the
// form. The clicks list shows Enter fired OK before Esc fired Cancel.
TEST_F(ButtonTest, EnterAndEscClickTheDefaultAndCancelButtonsButNotWithCtrl) {
  ok->SetDefault(true);
  EXPECT_EQ(form.ActiveControl(), ok);  // a default button becomes the active control
  edit->SetFocus();
  // Esc with Ctrl held must click nothing.
  Key(VK_ESCAPE, true);
  EXPECT_TRUE(clicks.empty());
  Key(VK_RETURN);
  EXPECT_EQ(form.ModalResult(), framework::mrOk);
  Key(VK_ESCAPE);
  EXPECT_EQ(form.ModalResult(), framework::mrCancel);
  EXPECT_EQ(clicks, (std::vector<std::wstring>{L"ok", L"cancel"}));
  // A disabled button takes no key.
  clicks.clear();
  // Disabled, the cancel button ignores Esc, so clicks stays empty.
  cancel->SetEnabled(false);
  Key(VK_ESCAPE);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, TheAcceleratorClicks) {
  // A character that matches the accelerator returns 1 and clicks. Any other character returns 0,
  // so only one click is recorded.
  EXPECT_EQ(SendMessageW(ok->Handle(), framework::CM_DIALOGCHAR, L'o', 0), 1);
  EXPECT_EQ(SendMessageW(ok->Handle(), framework::CM_DIALOGCHAR, L'x', 0), 0);
  EXPECT_EQ(clicks, std::vector<std::wstring>{L"ok"});
}

TEST(TileLabelTest, TheHeightFollowsTheCaption) {
  // No fixture runs here, so the framework is set up by hand before any control is made.
  framework::InitializeFramework();
  TQelUnicodeTileLabel label(nullptr);
  // With no caption the height is 13. With a caption it follows the font's text height, and it
  // goes back to 13 once the caption is emptied.
  EXPECT_EQ(label.Height(), 13);
  label.SetText(L"Heading");
  SIZE text{};
  GetTextSize(&text, label.Font().Handle(), L"Heading");
  EXPECT_EQ(label.Height(), text.cy);
  label.SetText(L"");
  EXPECT_EQ(label.Height(), 13);

  TQelUnicodeLabel plain(nullptr);
  plain.SetText(L"Plain");
  const int width = plain.Width(), height = plain.Height();
  // MoveTo changes only the position; width and height stay as they were.
  plain.MoveTo(30, 40);
  EXPECT_EQ(plain.Left(), 30);
  EXPECT_EQ(plain.Top(), 40);
  EXPECT_EQ(plain.Width(), width);
  EXPECT_EQ(plain.Height(), height);
  EXPECT_TRUE(plain.Transparent());
}

class ThemeTest : public test_support::FormTest {};

// True when the window's extended style has WS_EX_CLIENTEDGE.
bool ClientEdge(HWND window) {
  return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
}

TEST_F(ThemeTest, ASwitchedThemeReappliesEdgesBordersBevelsAndTheToolBarsStyle) {
  // Set before the controls exist, so they are created under themes. Each one is parented inside
  // BeginLoading and EndLoading.
  themes = true;
  auto* edit = new TQelUnicodeEdit(&form);
  auto* memo = new TQelUnicodeMemo(&form);
  auto* bar = new TQelUnicodeToolBar(&form);
  for (framework::TWinControl* control :
       std::vector<framework::TWinControl*>{edit, memo, bar}) {
    control->BeginLoading();
    control->SetParent(&form);
    control->EndLoading();
  }
  edit->SetBounds(10, 40, 100, 21);
  memo->SetBounds(10, 70, 200, 80);
  ShowForm();
  EXPECT_TRUE(ClientEdge(edit->Handle()));
  EXPECT_TRUE(ClientEdge(memo->Handle()));
  EXPECT_EQ(memo->Frame().borderStyle, framework::TBorderStyle::Single);
  EXPECT_EQ(memo->Frame().bevelKind, framework::TBevelKind::None);
  EXPECT_EQ(bar->DrawingStyle(), TToolBarDrawingStyle::Normal);
  EXPECT_EQ(bar->GradientStartColor(), framework::clBtnFace);

  // Each step flips the fixture's themes flag and sends WM_THEMECHANGED to every window. Without
  // themes, the edit and memo lose the client edge, the memo swaps its single border for a flat
  // bevel, and the tool bar turns gradient. Turning themes back on must restore the first state.
  struct Step {
    bool themes;
    framework::TBorderStyle memoBorder;
    framework::TBevelKind memoBevel;
    TToolBarDrawingStyle barStyle;
  } steps[] = {
      {false, framework::TBorderStyle::None, framework::TBevelKind::Flat,
       TToolBarDrawingStyle::Gradient},
      {true, framework::TBorderStyle::Single, framework::TBevelKind::None,
       TToolBarDrawingStyle::Normal},
  };
  for (const Step& step : steps) {
    themes = step.themes;
    for (HWND window : {edit->Handle(), memo->Handle(), bar->Handle()})
      SendMessageW(window, WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(ClientEdge(edit->Handle()), step.themes);
    EXPECT_EQ(ClientEdge(memo->Handle()), step.themes);
    EXPECT_EQ(memo->Frame().borderStyle, step.memoBorder);
    EXPECT_EQ(memo->Frame().bevelKind, step.memoBevel);
    EXPECT_EQ(bar->DrawingStyle(), step.barStyle);
  }
}

class ControlBarTest : public test_support::FormTest {};

TEST_F(ControlBarTest, OrientationMovesTheBevelAndTheFrameTakesTheNonClientArea) {
  auto* bar = new TQelControlBar(&form);
  bar->SetParent(&form);
  bar->SetBounds(10, 10, 200, 60);
  // The defaults before any change: band colour, face colour, and a bevel on the left edge.
  EXPECT_EQ(bar->BandColor(), 0xC0C0CBu);
  EXPECT_EQ(bar->Color(), framework::clBtnFace);
  EXPECT_EQ(bar->BevelEdges(), beLeft);
  bar->SetBevelKind(framework::TBevelKind::Flat);
  bar->SetBevelWidth(9);
  ShowForm();
  RECT client{};
  GetClientRect(bar->Handle(), &client);
  // The 9-pixel bevel comes out of the non-client area on the left, leaving a 191-pixel client
  // width and the full height of 60.
  EXPECT_EQ(client.right, 200 - 9);
  EXPECT_EQ(client.bottom, 60);
  // Vertical moves the bevel to the top, so the 9 pixels come off the height instead: 200 by 51.
  bar->SetOrientation(cbVert);
  EXPECT_EQ(bar->BevelEdges(), beTop);
  GetClientRect(bar->Handle(), &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 60 - 9);
  bar->SetOrientation(cbHorz);
  EXPECT_EQ(bar->BevelEdges(), beLeft);
}

TEST_F(ControlBarTest, ALabelledColourBoxShowsItsLabelAtItsLeft) {
  auto* box = new TQelLabelColorBox(&form);
  EXPECT_TRUE(box->ColorBox());
  EXPECT_EQ(box->Color(), 0xF045E3u);
  EXPECT_EQ(box->Width(), 72);
  EXPECT_EQ(box->Height(), 21);
  box->SetParent(&form);
  box->ColorBoxLabel()->SetText(L"Colour");
  box->SetLabelSpacing(4);
  // ShowAt splits the 200 pixels between label and box. With a 40-pixel label and spacing 4, the
  // label sits at 10 and the box at 54, 156 wide.
  box->ShowAt(10, 20, 200, 24);
  const int extent = box->ColorBoxLabel()->Width() + 4;
  EXPECT_EQ(box->Left(), 10 + extent);
  EXPECT_EQ(box->Width(), 200 - extent);
  EXPECT_EQ(box->Height(), 24);
  EXPECT_EQ(box->ColorBoxLabel()->Left(), 10);
  EXPECT_EQ(box->ColorBoxLabel()->Parent(), &form);
  EXPECT_TRUE(box->Visible());
}

// The dark pixels the screen shows in a part of a window's client area.
int InkOnScreen(HWND window, const RECT& rect) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  BITMAPINFO info{};
  // A negative height makes the section top-down, so row 0 is the rect's top. Each pixel is four
  // bytes in blue, green, red order.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  // The rect is in client coordinates, while the copy reads from the screen DC, so its corner is
  // converted.
  POINT origin{rect.left, rect.top};
  ClientToScreen(window, &origin);
  BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  // Flushes pending GDI work so the copied bits are complete before they are read.
  GdiFlush();
  int count = 0;
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  for (int i = 0; i < width * height; ++i)
    if (pixels[4 * i] + pixels[4 * i + 1] + pixels[4 * i + 2] < 3 * 96) ++count;
  // The old bitmap is selected back before the section is deleted, then both DCs are released.
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return count;
}

class LabelledEditTest : public test_support::FormTest {};

TEST_F(LabelledEditTest, TheLabelSitsAtTheEditsLeftFollowsItAndIsDrawn) {
  auto* edit = new TQelUnicodeLabelEdit(&form);
  edit->SetParent(&form);
  edit->EditLabel()->SetText(L"Label:");
  edit->SetLabelSpacing(4);
  edit->SetText(L"Labelled");
  edit->SetHeight(25);
  edit->ShowAt(10, 20, 200);
  TQelUnicodeBoundLabel* label = edit->EditLabel();
  EXPECT_EQ(label->Parent(), &form);
  EXPECT_EQ(label->Text(), L"Label:");
  EXPECT_GT(label->Width(), 0);
  const int extent = label->Width() + 4;
  // The label takes its width plus spacing from the given left edge. The edit gets what remains,
  // and the label is centred vertically: a 25-pixel edit and a 13-pixel label put it at 26.
  EXPECT_EQ(edit->Left(), 10 + extent);
  EXPECT_EQ(edit->Width(), 200 - extent);
  EXPECT_EQ(label->Left(), 10);
  EXPECT_EQ(label->Top(), 20 + (edit->Height() - label->Height()) / 2);

  ShowForm();
  RedrawWindow(form.Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(label->Visible());
  const POINT middle{label->Left() + label->Width() / 2, label->Top() + label->Height() / 2};
  // At the label's middle the form finds no visible child window, so the label has no window there
  // and is painted by the form itself. The ink check below confirms it was drawn.
  EXPECT_EQ(ChildWindowFromPointEx(form.Handle(), middle, CWP_SKIPINVISIBLE), form.Handle());
  // Wine copies what was painted to the display once the thread waits: wait for it.
  const RECT label_rect = label->BoundsRect();
  EXPECT_TRUE(test_support::PumpUntil([&] { return InkOnScreen(form.Handle(), label_rect) > 0; }));

  // A longer caption moves the label, not the edit; hiding and disabling the edit
  // reach the label.
  label->SetText(L"A longer label:");
  // The longer caption widens the label leftwards: its right edge plus spacing still meets the
  // unmoved edit.
  EXPECT_EQ(label->Left() + label->Width() + 4, edit->Left());
  edit->SetEnabled(false);
  EXPECT_FALSE(label->Enabled());
  edit->Hide();
  EXPECT_FALSE(label->Visible());
}

}  // namespace
}  // namespace tessaroxa::controls

// The edits, memo, tool bar, headings, buttons in each state, control bars, colour
// boxes and the on-screen keyboard, left as one picture in the build tree.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "controls/control_bar_win.h"
#include "controls/label_color_box_win.h"
#include "controls/tapgrid_keyboard_win.h"
#include "controls/tests/screenshot_win.h"
#include "controls/tests/window_fixture_win.h"
#include "controls/unicode_button_win.h"
#include "controls/unicode_edits_win.h"
#include "controls/unicode_labels_win.h"
#include "framework/application_win.h"

namespace tessaroxa::controls {
namespace {

// The sheet has the form's size, so a control's position on the form is also its place on the
// sheet.
constexpr int kWidth = 820, kHeight = 640;

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class ButtonsBarsSheetTest : public test_support::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Without a border the whole 820 x 640 window is client area, so controls down to the bottom
    // edge land on the sheet.
    form.SetBorderStyle(framework::TFormBorderStyle::None);
    form.SetBounds(0, 0, kWidth, kHeight);
    sheet.Create(kWidth, kHeight, framework::TPixelFormat::pf24bit);
  }

  // Copies what the screen shows of `control` to the same place of the sheet.
  void Capture(framework::TControl* control) {
    // The repaint is forced at once for the form and every child. ProcessMessages lets deferred
    // painting run, and GdiFlush empties batched drawing before the screen is read.
    RedrawWindow(form.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    framework::Application().ProcessMessages();
    GdiFlush();
    // Left and Top are form client coordinates. They become a screen point for the source, while
    // the destination reuses them unchanged.
    POINT origin{control->Left(), control->Top()};
    ClientToScreen(form.Handle(), &origin);
    HDC screen = GetDC(nullptr);
    BitBlt(sheet.Canvas().Handle(), control->Left(), control->Top(), control->Width(),
           control->Height(), screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
  }
  void CaptureAll() {
    // The parentless control serves only as a rectangle covering the whole form.
    framework::TControl whole(nullptr);
    whole.SetBounds(0, 0, kWidth, kHeight);
    Capture(&whole);
  }

  // The dark pixels of a part of the sheet: text drawn there.
  int InkPixels(const RECT& rect) {
    GdiFlush();
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
      const std::uint8_t* row = sheet.ScanLine(y);
      for (int x = rect.left; x < rect.right; ++x)
        if (row[3 * x] + row[3 * x + 1] + row[3 * x + 2] < 3 * 96) ++count;
    }
    return count;
  }

  bool WriteSheet(const char* path) { return test_support::WriteBitmapPng(sheet, path); }

  template <class T>
  T* Add(int left, int top, int width, int height) {
    // The form is passed both to the constructor and as the parent, so the control shows on it.
    auto* control = new T(&form);
    control->SetParent(&form);
    control->SetBounds(left, top, width, height);
    return control;
  }

  framework::TBitmap sheet;
};

TEST_F(ButtonsBarsSheetTest, EveryLook) {
  auto* edit = Add<TQelUnicodeEdit>(10, 10, 150, 21);
  edit->SetText(L"Edit");
  auto* disabledEdit = Add<TQelUnicodeEdit>(170, 10, 150, 21);
  disabledEdit->SetText(L"Disabled");
  disabledEdit->SetEnabled(false);
  auto* labelled = new TQelUnicodeLabelEdit(&form);
  labelled->SetParent(&form);
  labelled->EditLabel()->SetText(L"Label:");
  labelled->SetText(L"Labelled");
  labelled->ShowAt(330, 10, 200);
  auto* memo = Add<TQelUnicodeMemo>(540, 10, 270, 60);
  memo->SetText(L"Memo with a line\r\nand another line");
  auto* bar = new TQelUnicodeToolBar(&form);
  bar->BeginLoading();
  bar->SetParent(&form);
  bar->EndLoading();
  // A tool bar keeps to the form's top unless told otherwise, over the row of edits
  // and the labelled edit's label.
  bar->SetAlign(framework::TAlign::None);
  bar->SetBounds(10, 40, 520, 26);
  for (const wchar_t* caption : {L"One", L"Two", L"Three"}) {
    framework::TToolButton button;
    button.caption = caption;
    bar->AddButton(button);
  }

  auto* heading = Add<TQelUnicodeTileLabel>(10, 80, 250, 13);
  heading->SetText(L"Section heading");
  // A heading with no text stays on the sheet to show how an empty one draws.
  auto* empty = Add<TQelUnicodeTileLabel>(270, 80, 250, 13);
  (void)empty;
  auto* plain = Add<TQelUnicodeLabel>(540, 80, 100, 13);
  plain->SetText(L"Plain label");

  const wchar_t* names[] = {L"Normal", L"Hot", L"Down", L"Focused", L"New style", L"Small",
                            L"Disabled"};
  std::vector<TQelUnicodeButton*> buttons;
  // Seven buttons, 110 apart. Each index matches its caption: 1 is made hot, 2 pressed and 3
  // focused later, while 4 to 6 get their styles below.
  for (int i = 0; i < 7; ++i) {
    auto* button = Add<TQelUnicodeButton>(10 + i * 110, 105, 100, 23);
    button->SetText(names[i]);
    buttons.push_back(button);
  }
  buttons[4]->SetNewStyle(true);
  buttons[5]->SetSmall(true);
  buttons[6]->SetEnabled(false);

  struct BarLook {
    bool gradient;
    TControlBarOrientation orientation;
  } looks[] = {{false, cbHorz}, {true, cbHorz}, {false, cbVert}, {true, cbVert}};
  for (int i = 0; i < 4; ++i) {
    auto* controlBar = Add<TQelControlBar>(10 + i * 200, 145, 190, 60);
    controlBar->SetBevelKind(framework::TBevelKind::Flat);
    controlBar->SetBevelWidth(9);
    controlBar->SetBorderWidth(1);
    controlBar->SetGradient(looks[i].gradient);
    controlBar->SetOrientation(looks[i].orientation);
  }
  // Every bound label (the labelled edit's and each colour box's) is collected for the check after
  // capture.
  std::vector<framework::TControl*> labels{labelled->EditLabel()};
  const framework::TColor colours[] = {0xF045E3, 0x2060C0, 0x30A030};
  for (int i = 0; i < 3; ++i) {
    auto* box = new TQelLabelColorBox(&form);
    labels.push_back(box->ColorBoxLabel());
    box->SetParent(&form);
    box->ColorBoxLabel()->SetText(L"Colour:");
    box->SetColor(colours[i]);
    box->ShowAt(10 + i * 200, 215, 180, 21);
  }

  auto* keyboard = new TQelUnicodeKeybrd(&form);
  keyboard->SetParent(&form);
  ShowForm();
  // After showing, the bound label sits on the form as a sibling of its edit, which the hit test
  // below relies on.
  EXPECT_EQ(labelled->EditLabel()->Parent(), &form);
  keyboard->ShowAt(10, 250);
  keyboard->SetCapsLock(true);
  buttons[3]->SetFocus();
  // The whole form is captured first. The hot and pressed buttons and the held key are then
  // captured again over their own areas.
  CaptureAll();
  // Every bound label shows on the sheet: no window lies over it and its text has ink.
  for (framework::TControl* label : labels) {
    SCOPED_TRACE(label->Text());
    const POINT middle{label->Left() + label->Width() / 2, label->Top() + label->Height() / 2};
    // This returns the form itself only when no visible child window contains the label's middle.
    EXPECT_EQ(ChildWindowFromPointEx(form.Handle(), middle, CWP_SKIPINVISIBLE), form.Handle());
    EXPECT_GT(InkPixels(label->BoundsRect()), 0);
  }

  // (5, 5) is inside the 100 x 23 button, so the move alone lights it Hot.
  SendMessageW(buttons[1]->Handle(), WM_MOUSEMOVE, 0, At(5, 5));
  EXPECT_EQ(buttons[1]->MouseState(), TButtonMouse::Hot);
  Capture(buttons[1]);
  SendMessageW(buttons[2]->Handle(), WM_MOUSEMOVE, 0, At(5, 5));
  SendMessageW(buttons[2]->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(buttons[2]->MouseState(), TButtonMouse::Down);
  Capture(buttons[2]);
  // The pointer leaves the button with the button still held, then is released there, ending the
  // press without a click.
  SendMessageW(buttons[2]->Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(500, 500));
  SendMessageW(buttons[2]->Handle(), WM_LBUTTONUP, 0, At(500, 500));

  // A key held down; the repaint shows it pressed.
  edit->SetFocus();
  // KeyBounds rectangles are in the keyboard's client coordinates. Pressing at the middle of key
  // 15 holds it until the release after capture.
  const RECT key = keyboard->KeyBounds()[15];
  const LPARAM middle = At((key.left + key.right) / 2, (key.top + key.bottom) / 2);
  SendMessageW(keyboard->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, middle);
  EXPECT_EQ(keyboard->PressedKey(), 15);
  Capture(keyboard);
  SendMessageW(keyboard->Handle(), WM_LBUTTONUP, 0, middle);
  // The release's repaint runs before the sheet is written.
  framework::Application().ProcessMessages();

  // The test fails if the PNG cannot be written to the path the macro names.
  ASSERT_TRUE(WriteSheet(TESSAROXA_CONTACT_SHEET));
}

}  // namespace
}  // namespace tessaroxa::controls

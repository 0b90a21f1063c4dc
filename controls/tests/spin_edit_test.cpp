// The spin edit on a shown form, driven by the window messages of keys, the mouse on
// its buttons and focus moves.
#include <windows.h>

#include <commctrl.h>

#include "common/gdi_holders_win.h"
#include "controls/custom_win_control_win.h"
#include "controls/spin_edit_win.h"
#include "controls/tests/window_fixture_win.h"
#include "ctlpaint/paintvane.h"
#include "framework/clipboard_win.h"

namespace tessaroxa::controls {
namespace {

using framework::TControl;

// Each test gets a spin edit with buttons at tab order 0, a plain edit after it, and a default OK
// button. The counters record how often OnChange, OnTopClick, OnBottomClick and OK's OnClick
// fired.
class SpinEditTest : public test_support::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    spin = new TQelUnicodeSpinEdit(&form);
    spin->SetParent(&form);
    spin->SetBounds(10, 10, 120, 21);
    spin->SetTabOrder(0);
    spin->CreateButton();
    // The handlers are set before ShowForm, so the counts also see events raised while the form
    // appears. This is why changes is zeroed at the end.
    spin->OnChange = [this](TControl*) { ++changes; };
    spin->OnTopClick = [this](TControl*) { ++topClicks; };
    spin->OnBottomClick = [this](TControl*) { ++bottomClicks; };
    other = new framework::TEdit(&form);
    other->SetParent(&form);
    other->SetBounds(10, 60, 120, 21);
    other->SetTabOrder(1);
    ok = new framework::TButton(&form);
    ok->SetParent(&form);
    ok->SetBounds(10, 100, 75, 25);
    // As the default button with mrOk, OK is where Enter typed in the spin edit should end up.
    ok->SetDefault(true);
    ok->SetModalResult(framework::mrOk);
    ok->OnClick = [this](TControl*) { ++okClicks; };
    ShowForm();
    // Focus goes to the spin edit before the counters are cleared, so a change fired by gaining
    // focus is not counted.
    spin->SetFocus();
    changes = 0;
  }

  // Starts from `value`, every event count at 0, the whole text selected.
  void Start(double value) {
    // SetValue may fire OnChange and SelectAll may not. The counters and the Modified flag are
    // reset only after both, so each test counts just its own events.
    spin->SetValue(value);
    spin->SelectAll();
    changes = topClicks = bottomClicks = 0;
    spin->SetModified(false);
  }

  // The spin edit's own window handle takes the edit messages, so key and clipboard messages go
  // straight to it.
  HWND edit() { return spin->Handle(); }

  TQelUnicodeSpinEdit* spin = nullptr;
  framework::TEdit* other = nullptr;
  framework::TButton* ok = nullptr;
  int changes = 0, topClicks = 0, bottomClicks = 0, okClicks = 0;
};

TEST_F(SpinEditTest, TypingFiresOnChangeOncePerNewValue) {
  ASSERT_TRUE(spin->Focused());
  Start(0);
  test_support::Type(edit(), L"12");
  EXPECT_EQ(spin->Text(), L"12");
  EXPECT_EQ(spin->Value(), 12);
  // Typing "1" replaces the selected "0" (one change), then "2" makes 12 (a second change). Each
  // keystroke that yields a new parsed value fires exactly once.
  EXPECT_EQ(changes, 2);  // "1" typed over the selected "0", then "12"
  spin->SetValueType(vtFloat);
  Start(0);
  // In float mode "5.", and "5.0" parse to 5 like "5" does, so only the first keystroke counts.
  test_support::Type(edit(), L"5.0");  // "5", "5." and "5.0" are one value
  EXPECT_EQ(changes, 1);
}

TEST_F(SpinEditTest, TypingOverASelectedValueFiresOnce) {
  Start(5);
  test_support::Type(edit(), L"7");
  EXPECT_EQ(spin->Value(), 7);
  EXPECT_EQ(changes, 1);
  // Leaving does not fire it a second time.
  test_support::Press(edit(), VK_TAB);
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(changes, 1);
}

TEST_F(SpinEditTest, RefusedKeysLeaveTheText) {
  Start(-12);
  spin->SetSel(0, 0);
  // With the caret at 0 in front of "-", both "5" and "-" are refused, so the text stays "-12".
  test_support::Type(edit(), L"5-");  // nothing in front of a sign
  EXPECT_EQ(spin->Text(), L"-12");
  spin->SelectAll();
  test_support::Type(edit(), L"-");
  EXPECT_EQ(spin->Text(), L"-");
  // A lone sign is kept as text, but Value still reads the last value that parsed.
  EXPECT_EQ(spin->Value(), -12);  // a sign alone: the last good value, nothing fired
  EXPECT_EQ(changes, 0);
  spin->SelectAll();
  // Letters are refused in integer mode, so the lone sign stays.
  test_support::Type(edit(), L"abc");
  EXPECT_EQ(spin->Text(), L"-");
}

TEST_F(SpinEditTest, HexDigitsInEitherCase) {
  spin->SetValueType(vtHex);
  Start(0);
  // "G" is not a hex digit and is dropped. Lower-case "f" is kept as typed and still parses as
  // 255.
  test_support::Type(edit(), L"fGF");
  EXPECT_EQ(spin->Text(), L"fF");
  EXPECT_EQ(spin->Value(), 255);
  test_support::Press(edit(), VK_TAB);
  // Leaving rewrites the text in upper case from the parsed value.
  EXPECT_EQ(spin->Text(), L"FF");  // re-formatted on leaving
}

TEST_F(SpinEditTest, LeavingReformatsTheTypedText) {
  spin->SetValueType(vtFloat);
  spin->SetDecimal(2);
  Start(0);
  test_support::Type(edit(), L"1.5");
  EXPECT_EQ(spin->Text(), L"1.5");
  test_support::Press(edit(), VK_TAB);
  EXPECT_EQ(spin->Text(), L"1.50");
  // "1" over the selected "0" changes, "1." is still 1 so it does not, and "1.5" changes. Padding
  // to two decimals on Tab adds no change.
  EXPECT_EQ(changes, 2);  // 1 (over the selection), 1. (the same), 1.5
}

// With increment 2 and range 0 to 8, the values go 5→7, then 8 (clamped), then 8 again, then down
// to 6. OnTopClick fires on every up step, even the one that moves nothing. OnChange fires only
// for 7, 8 and 6, so three times.
TEST_F(SpinEditTest, ArrowKeysStepAndMarkTheEditModified) {
  spin->SetIncrement(2);
  spin->SetRange(0, 8);
  Start(5);
  test_support::Press(edit(), VK_UP);
  EXPECT_EQ(spin->Value(), 7);
  EXPECT_EQ(topClicks, 1);
  EXPECT_TRUE(spin->Modified());
  test_support::Press(edit(), VK_UP);
  test_support::Press(edit(), VK_UP);  // clamped at 8
  EXPECT_EQ(spin->Text(), L"8");
  EXPECT_EQ(topClicks, 3);
  test_support::Press(edit(), VK_DOWN);
  EXPECT_EQ(spin->Value(), 6);
  EXPECT_EQ(bottomClicks, 1);
  EXPECT_EQ(changes, 3);
}

// In a read-only edit the arrow keys neither step, nor raise OnTopClick, nor set Modified.
TEST_F(SpinEditTest, ReadOnlyEditsDoNotStep) {
  Start(5);
  spin->SetReadOnly(true);
  test_support::Press(edit(), VK_UP);
  EXPECT_EQ(spin->Value(), 5);
  EXPECT_EQ(topClicks, 0);
  EXPECT_FALSE(spin->Modified());
}

// For each orientation the test presses the button pair with raw mouse messages. It starts with
// the focus on the other edit, to show a press pulls focus back.
TEST_F(SpinEditTest, TheButtonsStepAndTakeTheFocus) {
  for (auto orientation :
       {framework::TUDOrientation::Vertical, framework::TUDOrientation::Horizontal}) {
    spin->SetOrientation(orientation);
    Start(5);
    other->SetFocus();
    ASSERT_NE(spin->UpDown(), nullptr);
    HWND buttons = spin->UpDown()->Handle();
    RECT client;
    GetClientRect(buttons, &client);
    // Up (or right) first, then down (or left): two presses, two steps, back at 5.
    const bool vertical = orientation == framework::TUDOrientation::Vertical;
    // The points are the centres of the two halves. In vertical mode they are the upper and lower
    // quarters of the height. In horizontal mode they are the right and left quarters of the
    // width.
    const POINT presses[] = {vertical ? POINT{client.right / 2, client.bottom / 4}
                                      : POINT{client.right * 3 / 4, client.bottom / 2},
                             vertical ? POINT{client.right / 2, client.bottom * 3 / 4}
                                      : POINT{client.right / 4, client.bottom / 2}};
    for (POINT p : presses) {
      SendMessageW(buttons, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
      SendMessageW(buttons, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    EXPECT_EQ(topClicks, 1) << vertical;
    EXPECT_EQ(bottomClicks, 1) << vertical;
    EXPECT_EQ(spin->Value(), 5);
    // With the default increment, 5 goes to 6 and back to 5, which is two value changes.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(spin->Focused());
    // The button pair is back at rest, ready for the next press.
    EXPECT_EQ(LOWORD(SendMessageW(buttons, UDM_GETPOS, 0, 0)), 0);
  }
}

// With the editor disabled, both paste and cut leave "5". Once enabled, "42" pasted over the
// selection replaces it, fires once and sets Modified.
TEST_F(SpinEditTest, APasteOverTheSelectionFiresOnceAndMarksTheEdit) {
  ASSERT_TRUE(framework::Clipboard().SetAsText(L"42"));
  Start(5);
  spin->SetEditorEnabled(false);
  SendMessageW(edit(), WM_PASTE, 0, 0);
  SendMessageW(edit(), WM_CUT, 0, 0);
  EXPECT_EQ(spin->Text(), L"5");
  spin->SetEditorEnabled(true);
  SendMessageW(edit(), WM_PASTE, 0, 0);
  EXPECT_EQ(spin->Text(), L"42");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(spin->Modified());
}

// "\r" sent as typed text clicks the default button and sets the form's modal result. Nothing is
// inserted into the text.
TEST_F(SpinEditTest, EnterReachesTheDefaultButtonAndTypesNothing) {
  Start(3);
  test_support::Type(edit(), L"\r");
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(form.ModalResult(), framework::mrOk);
  EXPECT_EQ(spin->Text(), L"3");
}

// While a digit key is down, SetValue(9) is ignored and Value stays 1.
TEST_F(SpinEditTest, AValueWriteWaitsWhileADigitKeyIsHeld) {
  Start(1);
  test_support::KeyDown(edit(), '3');
  spin->SetValue(9);
  EXPECT_EQ(spin->Value(), 1);
  // Tab moves on; its key-up lands in the other edit.
  test_support::KeyDown(edit(), VK_TAB);
  ASSERT_TRUE(other->Focused());
  test_support::KeyUp(other->Handle(), VK_TAB);
  spin->SetFocus();
  spin->SetValue(9);
  EXPECT_EQ(spin->Value(), 9);
  EXPECT_EQ(spin->Text(), L"9");
}

// The buttons have the default width, and the height comes from the font.
TEST_F(SpinEditTest, TheButtonsSitAtTheRightEndAndTheHeightFollowsTheFont) {
  const int width = SpinEditDefButtonWidth();
  framework::TUpDown* buttons = spin->UpDown();
  EXPECT_EQ(buttons->Width(), width);
  EXPECT_EQ(spin->Height(), SpinEditFixHeight(spin->Font().Handle()));
  // In 3D they start at ClientWidth − width + 1. In flat mode they start at ClientWidth − width −
  // 1, and their height is ClientHeight − 2.
  EXPECT_EQ(buttons->Left(), spin->ClientWidth() - width + 1);  // 3D: one pixel further
  // The text stops left of the buttons and the unit, also after the font was set.
  spin->SetMetricUnit(L"mm");
  // The edit's text rectangle must end left of both the buttons and the width of the unit text.
  // The second pass checks this again after a raw WM_SETFONT sent straight to the edit's window.
  for (bool refont : {false, true}) {
    if (refont)
      SendMessageW(edit(), WM_SETFONT, reinterpret_cast<WPARAM>(spin->Font().Handle()), 0);
    RECT text;
    SendMessageW(edit(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    EXPECT_LT(text.right, spin->ClientWidth() - width - GetTextWidth(spin->Font().Handle(), L"mm"));
  }
  spin->SetCtl3D(false);
  EXPECT_EQ(spin->UpDown()->Left(), spin->ClientWidth() - width - 1);
  EXPECT_EQ(spin->UpDown()->Height(), spin->ClientHeight() - 2);
}

// Changing to horizontal orientation builds a new pair with UDS_HORZ. ControlCount staying 1 shows
// the old pair is gone. Deleting the pair clears UpDown(), and an up key still steps the value
// from its initial value to 1.
TEST_F(SpinEditTest, ANewButtonPairReplacesTheOldAndAFreedOneIsForgotten) {
  spin->SetOrientation(framework::TUDOrientation::Horizontal);
  ASSERT_NE(spin->UpDown(), nullptr);
  EXPECT_EQ(spin->ControlCount(), 1);
  EXPECT_NE(GetWindowLongW(spin->UpDown()->Handle(), GWL_STYLE) & UDS_HORZ, 0);
  delete spin->UpDown();
  EXPECT_EQ(spin->UpDown(), nullptr);
  test_support::Press(edit(), VK_UP);  // the keys still step
  EXPECT_EQ(spin->Value(), 1);
}

// WM_THEMECHANGED decides the 3D look. With themes false, Ctl3D is off and WS_EX_CLIENTEDGE is
// dropped. With themes true, both come back and the buttons move to the 3D offset.
TEST_F(SpinEditTest, ThemesDecideTheThreeDLook) {
  spin->Perform(WM_THEMECHANGED, 0, 0);
  EXPECT_FALSE(spin->Ctl3D());
  EXPECT_EQ(GetWindowLongW(spin->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  themes = true;
  spin->Perform(WM_THEMECHANGED, 0, 0);
  EXPECT_TRUE(spin->Ctl3D());
  EXPECT_NE(GetWindowLongW(spin->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(spin->UpDown()->Left(), spin->ClientWidth() - SpinEditDefButtonWidth() + 1);
}

// A spin edit built between BeginLoading and EndLoading gets its buttons without a CreateButton
// call. It also takes the flat look.
TEST_F(SpinEditTest, ALoadedSpinEditHasButtonsAndFollowsThemes) {
  auto* loaded = new TQelUnicodeSpinEdit(&form);
  loaded->BeginLoading();
  loaded->SetParent(&form);
  loaded->SetBounds(150, 10, 100, 21);
  loaded->EndLoading();
  EXPECT_NE(loaded->UpDown(), nullptr);
  EXPECT_FALSE(loaded->Ctl3D());
}

// The float value 2.5 is shown with three decimals.
TEST_F(SpinEditTest, SettersReformatAndRoundTheIncrement) {
  spin->SetValueType(vtFloat);
  spin->SetIncrement(0.4);
  Start(2.5);
  EXPECT_EQ(spin->Text(), L"2.500");
  other->SetFocus();  // a focused edit keeps a text of the same value
  // With the focus elsewhere, changing the type rewrites the text. "2.500" is read as an integer,
  // giving 2. The increment 0.4 rounds to 0, which is replaced by 1.
  spin->SetValueType(vtInteger);
  EXPECT_EQ(spin->Text(), L"2");    // "2.500" read as an integer, cut toward zero
  EXPECT_EQ(spin->Increment(), 1);  // 0.4 rounds to 0, which becomes 1
  // Lowering the maximum to 1 clamps the shown 2 down to 1.
  spin->SetMaxValue(1);
  EXPECT_EQ(spin->Text(), L"1");
  spin->SetMinValue(1);  // equal bounds: no range, nothing re-clamped
  spin->SetValue(40);
  EXPECT_EQ(spin->Value(), 40);
}

class LabelSpinEditTest : public test_support::FormTest {};

// ShowAt(10, 20, 200) counts the 40-pixel label plus 4 of spacing, so the spin edit starts at 54
// and ends at 10+200=210. The label sits at 10, centred on the spin edit's height.
TEST_F(LabelSpinEditTest, ShowAtCountsTheLabelAndTheLabelFollows) {
  auto* spin = new TQelUnicodeLabelSpinEdit(&form);
  spin->SetParent(&form);
  spin->Hide();
  TQelUnicodeBoundLabel* label = spin->SpinEditLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Name(), L"SubLabel");
  EXPECT_EQ(label->Parent(), &form);
  label->SetAutoSize(false);
  label->SetBounds(0, 0, 40, 13);
  spin->SetLabelSpacing(4);
  spin->ShowAt(10, 20, 200);
  EXPECT_TRUE(spin->Visible());
  EXPECT_TRUE(label->Visible());
  EXPECT_EQ(spin->Left(), 54);
  EXPECT_EQ(spin->Left() + spin->Width(), 210);
  EXPECT_EQ(label->Left(), 10);
  EXPECT_EQ(label->Top(), 20 + (spin->Height() - 13 + 1) / 2);
  EXPECT_EQ(label->Width(), 40);

  // LabelWidth replaces the label's width in the extent; the label keeps its size.
  spin->SetLabelWidth(60);
  // LabelWidth 60 replaces the label's width in the extent. The label's left becomes 54−60−4 =
  // −10, while its own width stays 40.
  EXPECT_EQ(label->Left(), 54 - 64);
  EXPECT_EQ(label->Width(), 40);
  spin->SetLabelWidth(0);

  // A label that sizes itself to a new caption is placed again.
  label->SetAutoSize(true);
  label->SetText(L"A much longer caption");
  // After an autosized caption change, the label is placed again so its right edge ends 4 pixels
  // (the spacing) left of the spin edit.
  EXPECT_EQ(label->Left() + label->Width(), spin->Left() - 4);

  // Disabling and hiding the spin edit carry over to the label.
  spin->SetEnabled(false);
  EXPECT_FALSE(label->Enabled());
  spin->Hide();
  EXPECT_FALSE(label->Visible());
}

TEST_F(LabelSpinEditTest, AFreedLabelIsForgotten) {
  auto* spin = new TQelUnicodeLabelSpinEdit(&form);
  spin->SetParent(&form);
  delete spin->SpinEditLabel();
  EXPECT_EQ(spin->SpinEditLabel(), nullptr);
  // Once the label is deleted, SpinEditLabel() returns null. ShowAt then counts only the spacing.
  spin->ShowAt(10, 20, 200);  // extent = spacing only
  EXPECT_EQ(spin->Left(), 10 + spin->LabelSpacing());
  spin->SetBounds(0, 0, 100, 21);
}

TEST_F(LabelSpinEditTest, ApplySegoeUIFontReachesOnlySpinEdits) {
  auto* spin = new TQelUnicodeLabelSpinEdit(&form);
  spin->SetParent(&form);
  auto* edit = new framework::TEdit(&form);
  edit->SetParent(&form);
  const std::wstring editFace = edit->Font().Name();
  // Whether the face was applied depends on what ApplySegoeUIFont returns. Either way, a plain
  // TEdit on the same form keeps its face.
  const bool applied = ApplySegoeUIFont(&form);
  EXPECT_EQ(spin->Font().Name() == L"Segoe UI", applied);
  EXPECT_EQ(edit->Font().Name(), editFace);
}

class SelfPaintedTest : public test_support::FormTest {};

// Only Paint draws the client area: the background is never erased first.
TEST_F(SelfPaintedTest, PaintAloneDrawsTheClientArea) {
  // This control counts its Paint calls and records the canvas DC, to show painting reaches Paint
  // with a device context.
  class Painted : public TCustomWinControl {
   public:
    using TCustomWinControl::TCustomWinControl;
    int paints = 0;
    HDC dc = nullptr;

   protected:
    void Paint() override {
      ++paints;
      dc = CanvasDC();
    }
  };
  auto* control = new Painted(&form);
  control->SetParent(&form);
  control->SetBounds(10, 10, 50, 30);
  ShowForm();
  // A 32-bit memory bitmap is filled white, then offered to WM_ERASEBKGND. A return of 0 with the
  // centre pixel still white shows nothing was erased.
  MemoryDC memory;
  OwnedGdi<HBITMAP> bitmap(CreateBitmap(50, 30, 1, 32, nullptr));
  DcSelection selected(memory.get(), bitmap.get());
  RECT all{0, 0, 50, 30};
  FillRect(memory.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(
      SendMessageW(control->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.get()), 0), 0);
  EXPECT_EQ(GetPixel(memory.get(), 25, 15), RGB(255, 255, 255));
  // RDW_UPDATENOW paints at once, so paints can be checked without pumping messages.
  RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GE(control->paints, 1);
  EXPECT_NE(control->dc, nullptr);
}

class CheckBoxTest : public test_support::FormTest {};

// The size comes from AdjustSizeOfCheckBox for the caption and font. The 300 by 100 passed to
// SetBounds is ignored; only the left and top are kept.
TEST_F(CheckBoxTest, TheSizeFollowsTheCaptionWhateverTheBounds) {
  auto* box = new TQelUnicodeCheckBox(&form);
  box->SetParent(&form);
  box->SetText(L"Repeat");
  SIZE size{};
  AdjustSizeOfCheckBox(&size, box->Font().Handle(), L"Repeat");
  box->SetBounds(5, 6, 300, 100);
  EXPECT_EQ(box->Left(), 5);
  EXPECT_EQ(box->Top(), 6);
  EXPECT_EQ(box->Width(), size.cx);
  EXPECT_EQ(box->Height(), size.cy);
  ShowForm();
  RECT window;
  GetWindowRect(box->Handle(), &window);
  // The real window, once shown, has the same computed width.
  EXPECT_EQ(window.right - window.left, size.cx);

  // A new caption and then a larger font each resize the box again. ShowAt moves it and keeps the
  // computed width.
  box->SetText(L"Repeat every job");
  AdjustSizeOfCheckBox(&size, box->Font().Handle(), L"Repeat every job");
  EXPECT_EQ(box->Width(), size.cx);
  framework::TFont big = box->Font();
  big.SetHeight(-30);
  box->SetFont(big);
  AdjustSizeOfCheckBox(&size, big.Handle(), L"Repeat every job");
  EXPECT_EQ(box->Height(), size.cy);
  box->ShowAt(20, 30);
  EXPECT_EQ(box->BoundsRect().left, 20);
  EXPECT_EQ(box->Width(), size.cx);
}

// BM_CLICK on the flat box ticks it and fires OnClick exactly once. UpdateWindow then paints it at
// once.
TEST_F(CheckBoxTest, ClicksStillTickTheFlatBox) {
  auto* box = new TQelUnicodeCheckBox(&form);
  box->SetParent(&form);
  box->SetText(L"Flat");
  int clicks = 0;
  box->OnClick = [&](TControl*) { ++clicks; };
  ShowForm();
  SendMessageW(box->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 1);
  UpdateWindow(box->Handle());
}

}  // namespace
}  // namespace tessaroxa::controls

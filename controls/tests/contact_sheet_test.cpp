// Draws every control of the set, as the screen shows it, onto one contact sheet in the
// build tree: spin edits of each kind and state, both button orientations, check
// boxes, each combo class closed and dropped, one dropped list per select-box style
// and the module's 21 cursors.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controls/combo_box_win.h"
#include "controls/spin_edit_win.h"
#include "controls/tests/screenshot_win.h"
#include "controls/tests/window_fixture_win.h"

namespace tessaroxa::controls {
namespace {

constexpr int kSheetWidth = 900, kSheetHeight = 760;

class ContactSheetTest : public test_support::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form.SetBorderStyle(framework::TFormBorderStyle::None);
    form.SetBounds(0, 0, 880, 270);
    sheet.Create(kSheetWidth, kSheetHeight, framework::TPixelFormat::pf24bit);
    sheet.Canvas().Brush().color = RGB(255, 255, 255);
    sheet.Canvas().FillRect(RECT{0, 0, kSheetWidth, kSheetHeight});
  }

  // Copies what the screen shows in `area` (screen coordinates) to (x, y) of the sheet.
  void Capture(RECT area, int x, int y) {
    framework::Application().ProcessMessages();
    GdiFlush();
    HDC screen = GetDC(nullptr);
    BitBlt(sheet.Canvas().Handle(), x, y, area.right - area.left, area.bottom - area.top, screen,
           area.left, area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  }

  void Redraw(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    framework::Application().ProcessMessages();
  }

  // The box and its dropped list, clipped to `width` x `height`.
  void CaptureDropped(framework::TComboBox* box, int x, int y, int width, int height) {
    SendMessageW(box->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(box->Handle(), &info);
    Redraw(info.hwndList);
    RECT area;
    GetWindowRect(box->Handle(), &area);
    RECT list;
    GetWindowRect(info.hwndList, &list);
    UnionRect(&area, &area, &list);
    area.right = std::min<LONG>(area.right, area.left + width);
    area.bottom = std::min<LONG>(area.bottom, area.top + height);
    Capture(area, x, y);
    SendMessageW(box->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    ++dropped;
  }

  bool WriteSheet(const char* path) { return test_support::WriteBitmapPng(sheet, path); }

  TQelUnicodeLabelSpinEdit* Spin(int row, const wchar_t* label, TValueType type, double value,
                                 const wchar_t* unit) {
    auto* spin = new TQelUnicodeLabelSpinEdit(&form);
    spin->SetParent(&form);
    spin->SpinEditLabel()->SetText(label);
    spin->SetLabelWidth(80);
    spin->SetValueType(type);
    spin->SetMetricUnit(unit);
    spin->SetValue(value);
    spin->CreateButton();
    spin->ShowAt(10, 8 + row * 32, 230);
    return spin;
  }

  framework::TBitmap sheet;
  int dropped = 0;
};

TEST_F(ContactSheetTest, EveryControlInItsLooks) {
  // Spin edits: each value type, a unit, focused, disabled, the fixed font colour,
  // right-aligned, and the horizontal button pair.
  Spin(0, L"Integer", vtInteger, 12, L"");
  Spin(1, L"Float", vtFloat, 1.5, L"mm");
  Spin(2, L"Hex", vtHex, 255, L"hex");
  TQelUnicodeLabelSpinEdit* focused = Spin(3, L"Focused", vtInteger, 300, L"dpi");
  Spin(4, L"Disabled", vtFloat, 20, L"%")->SetEnabled(false);
  Spin(5, L"Colour", vtInteger, 7, L"")->SetDefColorOfFont(true);
  Spin(6, L"Right", vtInteger, 42, L"mm")->SetAlignment(TAlignment::RightJustify);
  Spin(7, L"Horizontal", vtInteger, 1, L"")->SetOrientation(framework::TUDOrientation::Horizontal);

  // Check boxes: clear, ticked, disabled, on a white control colour.
  const wchar_t* captions[] = {L"Clear", L"Ticked", L"Disabled", L"White colour"};
  for (int i = 0; i < 4; ++i) {
    auto* box = new TQelUnicodeCheckBox(&form);
    box->SetParent(&form);
    box->SetText(captions[i]);
    box->SetChecked(i == 1 || i == 3);
    box->SetEnabled(i != 2);
    if (i == 3) box->SetColor(framework::clWhite);
    box->ShowAt(260, 12 + i * 32);
  }

  // Combo boxes, closed: each class, then one select box per drawn style.
  std::vector<framework::TComboBox*> classes;
  auto fill = [](framework::TComboBox* box, const wchar_t* first) {
    for (const wchar_t* item : {first, L"Second item", L"A much wider third item"})
      box->AddItem(item);
    box->SetItemIndex(0);
  };
  auto* custom = new TQelUnicodeCustomComboBox(&form);
  auto* editable = new TQelUnicodeComboBox(&form);
  auto* labelled = new TQelUnicodeCustomLabelComboBox(&form);
  auto* lineBox = new TQelLineSelectBox(&form);
  auto* labelEx = new TQelUnicodeLabelComboBoxEx(&form);
  classes = {custom, editable, labelled, lineBox, labelEx};
  const wchar_t* firsts[] = {L"Custom", L"Editable", L"Labelled", L"Select plain", L""};
  for (size_t i = 0; i < classes.size(); ++i) {
    classes[i]->SetParent(&form);
    fill(classes[i], firsts[i]);
    classes[i]->SetBounds(480, 8 + static_cast<int>(i) * 32, 170, 24);
  }
  labelled->ComboBoxLabel()->SetText(L"Label");
  labelled->ShowAt(410, 8 + 2 * 32, 240, 24);
  labelEx->ComboBoxLabel()->SetText(L"Lines");
  labelEx->SetStyle(bsLineBox);
  labelEx->ShowAt(410, 8 + 4 * 32, 240, 24);
  std::vector<TQelLineSelectBox*> styles;
  for (int style = bsLineBox; style <= bsLocMode; ++style) {
    auto* box = new TQelLineSelectBox(&form);
    box->SetParent(&form);
    box->SetStyle(static_cast<TSelectBoxStyle>(style));
    box->SetBounds(690, 8 + (style - 1) * 32, 170, 24);
    styles.push_back(box);
  }

  ShowForm();
  focused->SetFocus();
  Redraw(form.Handle());
  RECT area;
  GetWindowRect(form.Handle(), &area);
  Capture(area, 10, 4);

  for (size_t i = 0; i < classes.size(); ++i)
    CaptureDropped(classes[i], 10 + static_cast<int>(i) * 178, 290, 172, 190);
  for (size_t i = 0; i < styles.size(); ++i)
    CaptureDropped(styles[i], 10 + static_cast<int>(i) * 148, 490, 144, 220);

  // The 21 screen cursors.
  for (int slot = curWait; slot <= curHandDrawing; ++slot) {
    HCURSOR cursor = framework::Screen().CursorHandle(slot);
    ASSERT_NE(cursor, nullptr) << slot;
    DrawIconEx(sheet.Canvas().Handle(), 10 + (slot - 1) * 42, 716, cursor, 32, 32, 0, nullptr,
               DI_NORMAL);
  }
  EXPECT_EQ(dropped, 11);
  ASSERT_TRUE(WriteSheet(TESSAROXA_CONTACT_SHEET));
}

}  // namespace
}  // namespace tessaroxa::controls

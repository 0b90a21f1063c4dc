// The main window's combo boxes changed as a user changes them, with the mouse (the
// arrow, then the item in the dropped list) and with the Down key: the current element
// takes the picked font or line style as one undo step and the zoom box zooms the page;
// what the program shows in a box writes nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/tests/real_input_win.h"
#include "designer/frame_layout.h"
#include "designer/main_frame_bars_win.h"
#include "designer/tests/command_fixture_win.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/seal_element_win.h"

namespace tessaroxa::designer {
namespace {

using tessaroxa::test_support::ComboPick;
using tessaroxa::test_support::ComboPickName;

class FrameBoxTest : public test_support::CommandTest {
 protected:
  // The bars are laid out for a maximised window: the whole screen's width shows them.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandTest::SetUp());
    form->SetBounds(0, 0, GetSystemMetrics(SM_CXSCREEN), 760);
    framework::Application().ProcessMessages();
  }
  // A seal of one element of `kind` on a new document, selected with its element current
  // as a click on it leaves them; nothing to undo yet.
  sealmodel::TQelSeal32Basic& CurrentElement(int kind) {
    TfrmChild& child = NewChild();
    page = child.Page();
    sealmodel::TQelSealObj& seal = AddSeal(child, 30, 30, kind);
    seal.SetCurrentElement(seal.Elements().front());
    seal.Select(true);
    framework::Application().ProcessMessages();
    page->UndoManager().Clear();
    return *seal.Elements().front();
  }
  bool Pick(framework::TComboBox& box, ComboPick how, int index) {
    SetForegroundWindow(form->Handle());
    return tessaroxa::test_support::RealPickInCombo(
        box.Handle(), how, index, [] { framework::Application().ProcessMessages(); });
  }
  // Exactly one step to undo, and undoing it brings `undone` back.
  template <typename Read, typename Value>
  void ExpectOneUndoStep(Read read, const Value& undone) {
    ASSERT_TRUE(page->CanUndoRedo(false)) << "nothing to undo";
    page->Undo();
    framework::Application().ProcessMessages();
    EXPECT_EQ(read(), undone);
    EXPECT_FALSE(page->CanUndoRedo(false)) << "more than one undo step";
  }

  sealmodel::TQelDrawPanel* page = nullptr;
};

TEST_F(FrameBoxTest, APickedFontReachesTheTextAsOneUndoStep) {
  for (ComboPick how : {ComboPick::kMouse, ComboPick::kDownKey}) {
    SCOPED_TRACE(ComboPickName(how));
    controls::TQelUnicodeComboBox& box = *form->Bars().fontBox;
    ASSERT_GE(box.ItemCount(), 6);
    sealmodel::TQelSeal32Basic& text = CurrentElement(geometry::ekLineText);
    // The element's font, shown in the box as selecting the element shows it.
    text.SetString(sealmodel::acFontName, box.Item(3));
    box.SetItemIndex(3);
    page->UndoManager().Clear();
    ASSERT_TRUE(Pick(box, how, 4));
    EXPECT_EQ(box.Text(), box.Item(4));
    EXPECT_EQ(text.GetString(sealmodel::acFontName), box.Item(4));
    ExpectOneUndoStep([&] { return text.GetString(sealmodel::acFontName); }, box.Item(3));
  }
}

TEST_F(FrameBoxTest, APickedLineStyleReachesTheElementAsOneUndoStep) {
  for (ComboPick how : {ComboPick::kMouse, ComboPick::kDownKey}) {
    SCOPED_TRACE(ComboPickName(how));
    controls::TQelLineSelectBox& box = *form->Bars().lineBox;
    sealmodel::TQelSeal32Basic& ellipse = CurrentElement(geometry::ekEllipse);
    ellipse.SetInteger(sealmodel::acStyleWord, 1);
    box.SetItemIndex(1);
    page->UndoManager().Clear();
    ASSERT_TRUE(Pick(box, how, 2));
    EXPECT_EQ(ellipse.GetInteger(sealmodel::acStyleWord), 2);
    ExpectOneUndoStep([&] { return ellipse.GetInteger(sealmodel::acStyleWord); }, 1);
  }
}

TEST_F(FrameBoxTest, APickedZoomZoomsThePage) {
  for (ComboPick how : {ComboPick::kMouse, ComboPick::kDownKey}) {
    SCOPED_TRACE(ComboPickName(how));
    controls::TQelUnicodeComboBox& box = *form->Bars().dispBox;
    CurrentElement(geometry::ekEllipse);
    box.SetItemIndex(kNormalZoomEntry);
    ASSERT_TRUE(Pick(box, how, kNormalZoomEntry + 1));
    EXPECT_EQ(box.Text(), L"125%");
    EXPECT_EQ(page->Zoom(), 125);
  }
}

// A name typed into the box's edit field: each keystroke is a change of the box, and
// the text ends with the whole name.
TEST_F(FrameBoxTest, ATypedFontNameReachesTheText) {
  controls::TQelUnicodeComboBox& box = *form->Bars().fontBox;
  ASSERT_GE(box.ItemCount(), 3);
  sealmodel::TQelSeal32Basic& text = CurrentElement(geometry::ekLineText);
  text.SetString(sealmodel::acFontName, box.Item(0));
  box.SetItemIndex(0);
  SetForegroundWindow(form->Handle());
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(box.Handle(), &info));
  ::SetFocus(info.hwndItem);
  SendMessageW(info.hwndItem, EM_SETSEL, 0, -1);
  for (wchar_t c : box.Item(2)) SendMessageW(info.hwndItem, WM_CHAR, c, 1);
  framework::Application().ProcessMessages();
  EXPECT_EQ(box.Text(), box.Item(2));
  EXPECT_EQ(text.GetString(sealmodel::acFontName), box.Item(2));
}

// Another text made current while the font box has the focus: the box shows its font,
// and neither text changes.
TEST_F(FrameBoxTest, TheFontTheBoxShowsForAnElementWritesNothing) {
  controls::TQelUnicodeComboBox& box = *form->Bars().fontBox;
  ASSERT_GE(box.ItemCount(), 2);
  sealmodel::TQelSeal32Basic& first = CurrentElement(geometry::ekLineText);
  first.SetString(sealmodel::acFontName, box.Item(0));
  sealmodel::TQelSealObj& other = AddSeal(*form->ActiveDocument(), 70, 30, geometry::ekLineText);
  sealmodel::TQelSeal32Basic& second = *other.Elements().front();
  second.SetString(sealmodel::acFontName, box.Item(1));
  page->UndoManager().Clear();
  SetForegroundWindow(form->Handle());
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(box.Handle(), &info));
  ::SetFocus(info.hwndItem);
  ASSERT_TRUE(box.Focused());
  other.SetCurrentElement(&second);
  other.Select(true);
  framework::Application().ProcessMessages();
  ASSERT_EQ(page->CurrentElement(), &second);
  EXPECT_EQ(box.Text(), box.Item(1));
  EXPECT_EQ(first.GetString(sealmodel::acFontName), box.Item(0));
  EXPECT_EQ(second.GetString(sealmodel::acFontName), box.Item(1));
  EXPECT_FALSE(page->CanUndoRedo(false));
}

}  // namespace
}  // namespace tessaroxa::designer

// The change event of edits and memos fires exactly once per real change, whether the
// user typed or the program set the text, with or without a window.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/module_win.h"
#include "framework/std_controls_win.h"

namespace tessaroxa::framework {
namespace {

template <class Edit>
class EditChangeTest : public testing::Test {
 protected:
  // SetUp gives the edit the form as owner and parent but creates no window. Each test decides
  // when a handle appears, which keeps the window-less case in
  // WithoutAWindowTheTextIsKeptAndTheEventStillFires reachable.
  void SetUp() override {
    InitializeFramework();
    form.SetBounds(40, 40, 300, 200);
    edit = new Edit(&form);
    edit->SetParent(&form);
    // The handler checks that the sender is the edit itself and counts every call. The tests
    // compare that count with the number of real changes they expect.
    edit->OnChange = [this](TControl* sender) {
      EXPECT_EQ(sender, edit);
      ++changes;
    };
  }

  // The form is a member, so it outlives each test body. It is both owner and parent of the edit
  // built in SetUp.
  TCustomForm form{nullptr};
  Edit* edit = nullptr;
  int changes = 0;
};

using EditKinds = testing::Types<TEdit, TMemo>;
// Each TYPED_TEST below runs twice, once with TEdit and once with TMemo.
TYPED_TEST_SUITE(EditChangeTest, EditKinds);

TYPED_TEST(EditChangeTest, ProgrammaticTextChangesFireOncePerRealChange) {
  // Asking the form for its handle first creates the windows, so these SetText calls go through
  // the platform control rather than stored text.
  ASSERT_NE(this->form.Handle(), nullptr);
  this->edit->SetText(L"abc");
  EXPECT_EQ(this->changes, 1);
  this->edit->SetText(L"abc");  // the same text: no change
  EXPECT_EQ(this->changes, 1);
  this->edit->SetText(L"");
  EXPECT_EQ(this->changes, 2);
  EXPECT_EQ(this->edit->Text(), L"");
}

TYPED_TEST(EditChangeTest, TypingFiresOncePerCharacter) {
  HWND window = this->edit->Handle();
  // Each WM_CHAR is one typed character and one change. 'x' and 'y' give 2 changes, and the
  // backspace removes 'y' for a third.
  SendMessageW(window, WM_CHAR, L'x', 0);
  SendMessageW(window, WM_CHAR, L'y', 0);
  EXPECT_EQ(this->changes, 2);
  EXPECT_EQ(this->edit->Text(), L"xy");
  SendMessageW(window, WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(this->changes, 3);
}

TYPED_TEST(EditChangeTest, ReplacingTheSelectionFiresOnce) {
  this->form.Handle();
  this->edit->SetText(L"hello");
  // Selects the first character, "h". Replacing it with "J" turns "hello" into "Jello", the second
  // change after the SetText.
  this->edit->SetSel(0, 1);
  this->edit->SetSelText(L"J");
  EXPECT_EQ(this->edit->Text(), L"Jello");
  EXPECT_EQ(this->changes, 2);
  this->edit->SetSel(0, 1);
  this->edit->SetSelText(L"J");  // same text again: no change
  EXPECT_EQ(this->changes, 2);
}

TYPED_TEST(EditChangeTest, WithoutAWindowTheTextIsKeptAndTheEventStillFires) {
  // No handle has been asked for yet, so the text is kept without a window, as the HandleAllocated
  // check confirms.
  this->edit->SetText(L"before");
  EXPECT_EQ(this->changes, 1);
  EXPECT_FALSE(this->edit->HandleAllocated());
  this->form.Handle();  // creating the window is no change
  EXPECT_EQ(this->edit->Text(), L"before");
  EXPECT_EQ(this->changes, 1);
  // RecreateWnd destroys and rebuilds the window. The text survives it, and the counter stays at 1
  // because nothing changed.
  this->edit->RecreateWnd();
  EXPECT_EQ(this->edit->Text(), L"before");
  EXPECT_EQ(this->changes, 1);
}

TEST(MemoTest, LinesSplitAndJoinTheText) {
  InitializeFramework();
  TCustomForm form(nullptr);
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  form.Handle();
  TStringList lines;
  lines.Add(L"first");
  lines.Add(L"second");
  // SetLines joins the items with CR LF. Lines splits the text back into the same two items.
  memo->SetLines(lines);
  EXPECT_EQ(memo->Text(), L"first\r\nsecond");
  EXPECT_EQ(memo->Lines().Items(), lines.Items());
}

TEST(MemoTest, EnterStaysInAMemoThatWantsReturnsAndTabMovesOn) {
  InitializeFramework();
  TCustomForm form(nullptr);
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  auto* next = new TEdit(&form);
  next->SetParent(&form);
  next->SetTop(100);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->SetTop(150);
  button->SetDefault(true);
  int clicks = 0;
  button->OnClick = [&](TControl*) { ++clicks; };
  form.Show();
  SetForegroundWindow(form.Handle());
  // With returns wanted, Enter stays in the memo, so the default button is not clicked. Tab moves
  // the focus to the next edit. Once SetWantReturns(false) is set, Enter reaches the default
  // button and counts one click.
  memo->SetFocus();
  SendMessageW(memo->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(clicks, 0);
  SendMessageW(memo->Handle(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_TRUE(next->Focused());
  memo->SetWantReturns(false);
  memo->SetFocus();
  SendMessageW(memo->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tessaroxa::framework

// The property window over the real main window: the host finds the active document's
// page, the pack's texts, the library panel's width and the actions by name; the main
// window opens, closes, feeds and empties it.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/foundations_win.h"
#include "ctlpaint/paintvane.h"
#include "designer/child_form_win.h"
#include "designer/tests/command_fixture_win.h"
#include "designer/editor_host_win.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/profile_files_win.h"
#include "framework/application_win.h"
#include "framework/module_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer {
namespace {

using EditorFrameHostTest = test_support::MainWindowTest;

// The host is checked first, then a window built over it. In the fixture's texts, entry 20 reads
// EDITOR_FORM#20 and entry 0 reads EDITOR_FORM#0, so each caption below can be traced back to its
// index.
TEST_F(EditorFrameHostTest, TheWindowShowsTheActiveDocumentsSealWithThePacksTexts) {
  TfrmMain* main = form;
  TfrmChild* child = main->NewDocument(false);
  ASSERT_NE(child, nullptr);
  auto* seal = new sealmodel::TQelSealObj(child->Page());
  sealmodel::TQelSeal32Basic* star = seal->NewElement(geometry::ekStar);
  seal->SetBoundsMm(10, 10, 30, 30);
  child->Page()->AddSeal(*seal);
  framework::Application().ProcessMessages();

  FrameEditorHost host(*main);
  host.SetTexts(texts);
  EXPECT_EQ(host.ActivePage(), child->Page());
  EXPECT_EQ(host.EditorTexts().at(20), L"EDITOR_FORM#20");
  EXPECT_EQ(host.CommandCaption("EditGroup"), main->ActionByName("EditGroup")->Caption());

  // The window is registered with the main window as well as created, so that closing it can clear
  // the main window's pointer, as checked after Close.
  TfrmEditor* editor = CreatePropertyWindow(main, host);
  main->SetPropertyWindow(editor);
  editor->Show();
  // Once shown, the window takes the width of the main window's bar panel.
  EXPECT_EQ(editor->Width(), main->Bars().panel->Width());
  editor->SetSelection(seal, star, -1);
  editor->Refresh(false);
  // A seal with a star element gives layout kind 4; with no seal the layout kind is 0, as the undo
  // test checks.
  EXPECT_EQ(editor->LayoutKind(), 4);
  EXPECT_EQ(editor->CaptionOf(Ctl::kTile1), L"EDITOR_FORM#20");
  EXPECT_EQ(editor->Text(), L"EDITOR_FORM#0");
  // Closing forgets the window in the main window.
  editor->Close();
  // Close only takes effect once the queued messages are processed, so both pointers are read
  // after ProcessMessages.
  framework::Application().ProcessMessages();
  EXPECT_EQ(PropertyWindowInstance(), nullptr);
  EXPECT_EQ(main->PropertyWindow(), nullptr);
}

// Index of the property window's button in the page bar's state set, read by ButtonDown.
constexpr std::uint8_t kPropertyButton = 3;

class PropertyWindowSeamTest : public test_support::CommandTest {
 protected:
  static TfrmEditor* Window() { return PropertyWindowInstance(); }
  // True when the page bar marks button kPropertyButton as checked, which must track the
  // PropertyWnd command's checked state.
  bool ButtonDown() const {
    return GetBtnChecked(kPropertyButton, form->Bars().pageBar->States());
  }
  // The seal's first element made current and the seal selected, as a click on it does.
  static void Select(sealmodel::TQelSealObj& seal) {
    // Elements().front() needs at least one element; AddSeal with a kind gives the seal one.
    seal.SetCurrentElement(seal.Elements().front());
    seal.Select(true);
    framework::Application().ProcessMessages();
  }
  static void DoubleClickGrip(TfrmChild& child) {
    // Calls the page's double-click handler directly, with the page as sender, instead of sending
    // a real mouse event.
    child.Page()->OnDragDblClk(child.Page(), 0);
    framework::Application().ProcessMessages();
  }
};

TEST_F(PropertyWindowSeamTest, ItsCommandOpensItDockedAndClosesIt) {
  ASSERT_EQ(Window(), nullptr);
  ASSERT_TRUE(Run("PropertyWnd"));
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->Visible());
  EXPECT_EQ(form->PropertyWindow(), Window());
  EXPECT_TRUE(IsChecked("PropertyWnd"));
  EXPECT_TRUE(ButtonDown());
  RECT client{};
  // GetWindowRect gives screen coordinates, so the docked window's top is compared with the top of
  // the main window's client area.
  GetWindowRect(form->ClientHandle(), &client);
  EXPECT_EQ(Window()->Top(), client.top);

  // The same command closes the window and also frees it, so the instance is null afterwards.
  ASSERT_TRUE(Run("PropertyWnd"));
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(form->PropertyWindow(), nullptr);
  EXPECT_FALSE(IsChecked("PropertyWnd"));
  EXPECT_FALSE(ButtonDown());

  // Its own close box leaves the command as the command leaves it.
  ASSERT_TRUE(Run("PropertyWnd"));
  ASSERT_NE(Window(), nullptr);
  Window()->Close();
  framework::Application().ProcessMessages();
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(IsChecked("PropertyWnd"));
  EXPECT_FALSE(ButtonDown());
}

// The first new document opens the window. A second one keeps the same instance. After the command
// closes it, the next new document opens it again.
TEST_F(PropertyWindowSeamTest, ANewDocumentOpensTheOneWindow) {
  NewChild();
  TfrmEditor* first = Window();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(IsChecked("PropertyWnd"));
  EXPECT_TRUE(ButtonDown());
  NewChild();
  EXPECT_EQ(Window(), first);
  ASSERT_TRUE(Run("PropertyWnd"));
  ASSERT_EQ(Window(), nullptr);
  NewChild();
  EXPECT_NE(Window(), nullptr);
  EXPECT_TRUE(IsChecked("PropertyWnd"));
}

// Closed and opened again by a new document before the closed window is freed: the new one is open,
// shown and checked, and stays so once the old one goes.
TEST_F(PropertyWindowSeamTest, ClosedAndReopenedInOneTurnItIsOpen) {
  ASSERT_TRUE(Run("PropertyWnd"));
  TfrmEditor* first = Window();
  ASSERT_NE(first, nullptr);
  // SendMessageW runs the command at once, and NewDocument follows before the message loop runs,
  // so the old window's freeing is still pending while the new window is made.
  const int id = FindCommand("PropertyWnd")->id;
  SendMessageW(form->Handle(), WM_RUN_COMMAND, id, 0);
  form->NewDocument(false);
  framework::Application().ProcessMessages();
  ASSERT_NE(Window(), nullptr);
  // A fresh instance, not the one closed earlier.
  EXPECT_NE(Window(), first);
  EXPECT_TRUE(Window()->Visible());
  EXPECT_EQ(form->PropertyWindow(), Window());
  EXPECT_TRUE(IsChecked("PropertyWnd"));
  EXPECT_TRUE(ButtonDown());
  // And the command closes it again.
  ASSERT_TRUE(Run("PropertyWnd"));
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(IsChecked("PropertyWnd"));
}

TEST_F(PropertyWindowSeamTest, ASelectedSealShowsItsLayoutAndItsPathPoints) {
  TfrmChild& child = NewChild();
  sealmodel::TQelSealObj& star = AddSeal(child, 10, 10, geometry::ekStar);
  sealmodel::TQelSealObj& path = AddSeal(child, 50, 10, geometry::ekPath);
  // Three points are set, so the point combo should later hold three items.
  path.Elements().front()->SetPathPoints({{1000, 1000}, {5000, 2000}, {9000, 1000}});
  Select(star);
  ASSERT_EQ(child.Page()->CurrentSeal(), &star);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Seal(), &star);
  EXPECT_EQ(Window()->LayoutKind(), 4);

  Select(path);
  EXPECT_EQ(Window()->Seal(), &path);
  sealmodel::TQelSeal32Basic* element = path.Elements().front();
  ASSERT_EQ(element->PathPointCount(), 3);
  // A changed path renews the point list.
  Window()->Combo(1)->ClearItems();
  child.Page()->OnPathChanged(child.Page(), -1);
  EXPECT_EQ(Window()->Combo(1)->ItemCount(), element->PathPointCount());
  EXPECT_EQ(Window()->Combo(1)->ItemIndex(), 0);
}

// Undo and redo bring seals back and take them away again: the window shows what the
// page then holds, never a seal that is gone.
TEST_F(PropertyWindowSeamTest, AfterUndoAndRedoItShowsThePagesSelection) {
  TfrmChild& child = NewChild();
  sealmodel::TQelDrawPanel& page = *child.Page();
  Select(AddSeal(child, 10, 10, geometry::ekStar));
  ASSERT_NE(Window(), nullptr);
  ASSERT_TRUE(Run("EditDelete"));
  ASSERT_EQ(page.CurrentSeal(), nullptr);
  // The seal is first deleted; then undo brings it back, redo removes it, and undo brings it back
  // again. After each step the window must show exactly the page's current seal, with kind 4 when
  // a seal is present and 0 when none is.
  for (const char* step : {"EditUndo", "EditRedo", "EditUndo"}) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(Run(step));
    EXPECT_EQ(Window()->Seal(), page.CurrentSeal());
    EXPECT_EQ(Window()->LayoutKind(), page.CurrentSeal() != nullptr ? 4 : 0);
  }
}

TEST_F(PropertyWindowSeamTest, ANewLanguageRebuildsItWithItsCaption) {
  TfrmChild& child = NewChild();
  Select(AddSeal(child, 10, 10, geometry::ekStar));
  ASSERT_NE(Window(), nullptr);
  const TextTables english = LoadTextTables(IniPackSource(WideAscii(TESSAROXA_ENGLISH_PACK)));
  const auto& englishTexts = english.Table(TextTable::kEditorForm);
  ASSERT_GT(englishTexts.size(), 20u);
  // The English entry must differ from the marker text, or the caption checks could not tell the
  // two packs apart.
  ASSERT_NE(englishTexts[0], L"EDITOR_FORM#0");
  form->ApplyLanguage(english);
  EXPECT_EQ(Window()->Text(), englishTexts[0]);
  EXPECT_EQ(Window()->CaptionOf(Ctl::kTile1), englishTexts[20]);
  EXPECT_EQ(Window()->LayoutKind(), 4);
  // Applying the marker texts again must restore the marker captions in the same window.
  form->ApplyLanguage(texts);
  EXPECT_EQ(Window()->Text(), L"EDITOR_FORM#0");
  EXPECT_EQ(Window()->CaptionOf(Ctl::kTile1), L"EDITOR_FORM#20");
}

TEST_F(PropertyWindowSeamTest, ClosingTheLastDocumentEmptiesIt) {
  TfrmChild& first = NewChild();
  sealmodel::TQelSealObj& kept = AddSeal(first, 10, 10, geometry::ekStar);
  TfrmChild& second = NewChild();
  Select(AddSeal(second, 10, 10, geometry::ekStar));
  // Not the last: the window follows the document that stays.
  second.Page()->SetModified(false);
  second.Close();
  framework::Application().ProcessMessages();
  ASSERT_EQ(form->ActiveDocument(), &first);
  Select(kept);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Seal(), &kept);

  first.Page()->SetModified(false);
  first.Close();
  framework::Application().ProcessMessages();
  // With no documents left the window stays open but holds no seal and shows layout 0.
  ASSERT_EQ(form->MDIChildCount(), 0);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Seal(), nullptr);
  EXPECT_EQ(Window()->LayoutKind(), 0);
}

TEST_F(PropertyWindowSeamTest, ADoubleClickOnATextSealPressesItsTextButton) {
  TfrmChild& child = NewChild();
  sealmodel::TQelSealObj& text = AddSeal(child, 10, 10, geometry::ekArcText);
  Select(text);
  // A closed window is opened first.
  ASSERT_TRUE(Run("PropertyWnd"));
  ASSERT_EQ(Window(), nullptr);
  // The seal is put into text editing first. After the double click, editing is off and the
  // window's keyboard is open.
  text.SetTextEditing(true);
  DoubleClickGrip(child);
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(IsChecked("PropertyWnd"));
  EXPECT_EQ(Window()->Seal(), &text);
  EXPECT_TRUE(Window()->KeyboardOpen());
  EXPECT_FALSE(text.TextEditing());

  // Not a text seal: the keyboard stays shut.
  Window()->KeybrdClose();
  Select(AddSeal(child, 50, 10, geometry::ekStar));
  DoubleClickGrip(child);
  EXPECT_FALSE(Window()->KeyboardOpen());
}

TEST_F(PropertyWindowSeamTest, TheKeyboardsCapsLampFollowsTheKeyAtIdle) {
  TfrmChild& child = NewChild();
  Select(AddSeal(child, 10, 10, geometry::ekArcText));
  DoubleClickGrip(child);
  ASSERT_NE(Window(), nullptr);
  ASSERT_TRUE(Window()->KeyboardOpen());
  // The low bit of GetKeyState for VK_CAPITAL is the caps toggle state. The lamp is set to the
  // opposite, and the idle pass must set it back to match.
  const bool capsOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
  Window()->Keybrd()->SetCapsLock(!capsOn);
  form->FrameIdle();
  EXPECT_EQ(Window()->Keybrd()->CapsLock(), capsOn);
}

TEST_F(PropertyWindowSeamTest, TheMainWindowClosesWithTheWindowAndItsKeyboardOpen) {
  answer = IDNO;
  TfrmChild& child = NewChild();
  Select(AddSeal(child, 10, 10, geometry::ekArcText));
  DoubleClickGrip(child);
  ASSERT_NE(Window(), nullptr);
  ASSERT_TRUE(Window()->KeyboardOpen());
  form->Close();
  framework::Application().ProcessMessages();
  // The fixture's form is deleted here and set to null so teardown does not delete it again. The
  // window must be gone with the main window.
  delete form;
  form = nullptr;
  framework::Application().ProcessMessages();
  EXPECT_EQ(Window(), nullptr);
}

}  // namespace
}  // namespace tessaroxa::designer

// The document window and the drawing-tool palette inside the main window, with the
// marker pack: nudges and their undo steps, scrolling by key, the close question, the
// rulers, and the palette's buttons, template switch and docking.
#include <commctrl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tests/message_pump_win.h"
#include "common/tests/real_input_win.h"
#include "common/tests/temp_folder_win.h"
#include "controls/foundations_win.h"
#include "ctlpaint/paintvane.h"
#include "designer/child_form_win.h"
#include "designer/draw_form_win.h"
#include "designer/main_form_win.h"
#include "designer/profile_files_win.h"
#include "designer/tests/main_window_env_win.h"
#include "dialogs/tests/screenshot_win.h"
#include "framework/application_win.h"
#include "framework/module_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::designer {
namespace {

using test_support::TempPath;

using sealmodel::TQelSealObj;

// Adds helpers that send raw key messages to a document's box and set up a two-seal selection.
class DocumentWindowTest : public test_support::MainWindowTest {
 protected:
  static void Key(TfrmChild& child, UINT msg, WPARAM key) {
    // Sent straight to the box window, so the key handler runs at once, outside the message queue.
    SendMessageW(child.Box()->Handle(), msg, key, 0);
  }
  // Two seals selected, so that a nudge moves both and the journal starts afresh.
  std::pair<TQelSealObj*, TQelSealObj*> TwoSelected(TfrmChild& child) {
    TQelSealObj& a = AddSeal(child, 10, 10);
    TQelSealObj& b = AddSeal(child, 50, 10);
    child.Page()->DeselectAll();
    child.Page()->AddToSelection(a);
    child.Page()->AddToSelection(b);
    // Clearing the journal after the setup leaves the nudge as the only undoable step.
    child.Page()->UndoManager().Clear();
    // Focus starts on the box, so that the test below can move it away.
    child.Box()->SetFocus();
    return {&a, &b};
  }
};

TEST_F(DocumentWindowTest, ANewDocumentIsAMaximisedWindowWithRulersBoxAndPage) {
  TfrmChild& first = NewChild();
  // The marker pack shows the entry by section and key, and the document's number follows: 1 for
  // the first.
  EXPECT_EQ(first.Text(), L"SYSTEM_GUI#2" + std::wstring(L"1"));
  EXPECT_EQ(form->ActiveDocument(), &first);
  EXPECT_EQ(first.WindowState(), framework::TWindowState::Maximized);
  EXPECT_EQ(first.Page()->Parent(), first.Box());
  EXPECT_TRUE(first.HRuler()->Visible());
  EXPECT_TRUE(first.VRuler()->Visible());
  EXPECT_FALSE(first.Page()->Modified());
  // Only when none exists, or always.
  EXPECT_EQ(form->NewDocument(true), nullptr);
  TfrmChild& second = NewChild();
  EXPECT_EQ(second.Text(), L"SYSTEM_GUI#2" + std::wstring(L"2"));
  EXPECT_EQ(form->MDIChildCount(), 2);
  // Redrawing of the MDI client was switched off for the creation and is on again.
  EXPECT_TRUE(IsWindowVisible(form->ClientHandle()));
  EXPECT_NE(GetWindowLongPtrW(form->ClientHandle(), GWL_STYLE) & WS_VISIBLE, 0);
}

TEST_F(DocumentWindowTest, AHandedOverPathIsReadWithoutTheMaximisedDocumentsName) {
  TfrmChild& child = NewChild();
  ASSERT_EQ(child.WindowState(), framework::TWindowState::Maximized);
  const std::wstring path = L"C:\\Seals\\round.dyz";
  SetWindowTextW(form->Handle(), path.c_str());
  SendMessageW(form->Handle(), WM_SECONDINSTANCE, 0, 0);
  // The path goes into the main window's caption, and the message must queue it unchanged as the
  // only document.
  EXPECT_EQ(form->Steps().QueuedDocuments(), std::vector<std::wstring>{path});
}

TEST_F(DocumentWindowTest, ABurstOfArrowPressesWithOneReleaseIsOneUndoStep) {
  TfrmChild& child = NewChild();
  auto [a, b] = TwoSelected(child);
  // Three right presses, then one numpad 2, before a single release. The positions expected below
  // give 5 units for each right press and 1 for numpad 2: left 10 + 3 * 5 = 25, top 10 + 1 = 11.
  for (int i = 0; i < 3; ++i) Key(child, WM_KEYDOWN, VK_RIGHT);
  Key(child, WM_KEYDOWN, VK_NUMPAD2);
  Key(child, WM_KEYUP, VK_NUMPAD2);
  EXPECT_DOUBLE_EQ(a->SealLeft(), 25);
  EXPECT_DOUBLE_EQ(b->SealLeft(), 65);
  EXPECT_DOUBLE_EQ(a->SealTop(), 11);
  // Recording is on again after the release, and the whole burst is one journal step.
  EXPECT_TRUE(child.Page()->UndoManager().Recording());
  ASSERT_TRUE(child.Page()->CanUndoRedo(false));
  // One Undo restores both seals' left and top, and no step remains.
  child.Page()->Undo();
  EXPECT_DOUBLE_EQ(a->SealLeft(), 10);
  EXPECT_DOUBLE_EQ(b->SealLeft(), 50);
  EXPECT_DOUBLE_EQ(a->SealTop(), 10);
  EXPECT_FALSE(child.Page()->CanUndoRedo(false));
}

TEST_F(DocumentWindowTest, FocusLeavingBeforeTheReleaseStillEndsTheUndoStep) {
  TfrmChild& child = NewChild();
  auto [a, b] = TwoSelected(child);
  ASSERT_EQ(GetFocus(), child.Box()->Handle());
  Key(child, WM_KEYDOWN, VK_LEFT);
  // While a key is held, recording is paused, so repeated nudges do not each make a step.
  EXPECT_FALSE(child.Page()->UndoManager().Recording());
  // The key-up goes to another window.
  SetFocus(form->Handle());
  // Losing focus ends the paused step just as a release would.
  EXPECT_TRUE(child.Page()->UndoManager().Recording());
  EXPECT_TRUE(child.Page()->DoubleBuffered());
  child.Box()->SetFocus();
  Key(child, WM_KEYDOWN, VK_DOWN);
  Key(child, WM_KEYUP, VK_DOWN);
  // Left 10 - 5 = 5 from the first nudge, top 10 + 5 = 15 from the down press.
  EXPECT_DOUBLE_EQ(a->SealLeft(), 5);
  EXPECT_DOUBLE_EQ(a->SealTop(), 15);
  // Two steps: the later nudge first, then the one whose release never came. (Undo
  // answers whether more steps remain.)
  EXPECT_TRUE(child.Page()->Undo());
  // The first Undo removed only the down nudge, leaving the left one in place.
  EXPECT_DOUBLE_EQ(a->SealLeft(), 5);
  EXPECT_DOUBLE_EQ(a->SealTop(), 10);
  // The second Undo answers false, as no step remains, and restores the left nudge.
  EXPECT_FALSE(child.Page()->Undo());
  EXPECT_DOUBLE_EQ(a->SealLeft(), 10);
  EXPECT_DOUBLE_EQ(b->SealLeft(), 50);
  EXPECT_FALSE(child.Page()->CanUndoRedo(false));
}

TEST_F(DocumentWindowTest, ArrowsWithoutASelectionScrollThePage) {
  TfrmChild& child = NewChild();
  child.Page()->SetZoom(400);  // larger than the window
  child.Page()->DeselectAll();
  child.Box()->SetFocus();
  // Lets the zoom's layout settle before the page's origin is measured.
  framework::Application().ProcessMessages();
  const POINT before = child.Page()->ClientToScreen(POINT{0, 0});
  Key(child, WM_KEYDOWN, VK_RIGHT);
  Key(child, WM_KEYDOWN, VK_DOWN);
  Key(child, WM_KEYUP, VK_DOWN);
  const POINT after = child.Page()->ClientToScreen(POINT{0, 0});
  // With nothing selected the arrows scroll: the page's screen origin moves left and up.
  EXPECT_LT(after.x, before.x);
  EXPECT_LT(after.y, before.y);
  // Scrolling must not leave the journal paused after the release.
  EXPECT_TRUE(child.Page()->UndoManager().Recording());
  // The rulers follow the page.
  EXPECT_EQ(child.HRuler()->Value(controls::TRulerValue::TickStartPos),
            after.x - child.HRuler()->ClientToScreen(POINT{0, 0}).x);
  EXPECT_EQ(child.VRuler()->Value(controls::TRulerValue::TickStartPos),
            after.y - child.VRuler()->ClientToScreen(POINT{0, 0}).y);
}

TEST_F(DocumentWindowTest, TheRulersMarkThePrintableAreaAndTheSelection) {
  TfrmChild& child = NewChild();
  TQelSealObj& seal = AddSeal(child, 30, 40);
  child.Page()->AddToSelection(seal);
  // Called directly, so the rulers show the new selection before they are read.
  child.UpdateRulers();
  using controls::TRulerValue;
  const POINT page = child.Page()->ClientToScreen(POINT{0, 0});
  // Ruler values are in the ruler's client pixels, so page positions are shifted by the distance
  // between the page's origin and the ruler's.
  const int dx = page.x - child.HRuler()->ClientToScreen(POINT{0, 0}).x;
  const int dy = page.y - child.VRuler()->ClientToScreen(POINT{0, 0}).y;
  const RECT bounds = seal.BoundsRect();
  EXPECT_EQ(child.HRuler()->Value(TRulerValue::SizeStartPos), dx + bounds.left);
  EXPECT_EQ(child.HRuler()->Value(TRulerValue::SizeEndPos), dx + bounds.right);
  EXPECT_EQ(child.VRuler()->Value(TRulerValue::SizeStartPos), dy + bounds.top);
  EXPECT_EQ(child.VRuler()->Value(TRulerValue::SizeEndPos), dy + bounds.bottom);
  // The horizontal ruler's margin A is the printable area's left edge; the vertical ruler's margin
  // B is its bottom.
  EXPECT_EQ(child.HRuler()->Value(TRulerValue::MarginPosA),
            dx + child.Page()->PrintableRect().left);
  EXPECT_EQ(child.VRuler()->Value(TRulerValue::MarginPosB),
            dy + child.Page()->PrintableRect().bottom);
  // The tick range ends at the page's right edge.
  EXPECT_EQ(child.HRuler()->Value(TRulerValue::TickEndPos), dx + child.Page()->ClientWidth());
}

// Creates the file with one byte of content, replacing any earlier file.
void WriteFile(const std::wstring& path) { std::ofstream(std::filesystem::path(path)) << "x"; }

TEST_F(DocumentWindowTest, TheCloseQuestionKeepsOrClosesAndFeedsTheRecentList) {
  // The name holds a non-ASCII character, so the path has to pass as wide text.
  const std::wstring saved = TempPath(L"tessaroxa_close_\u5370.dyz");
  WriteFile(saved);
  // A caption shaped like a new document's, with no folder part.
  const std::wstring neverSaved = L"SYSTEM_GUI#2" + std::wstring(L"9");
  struct Case {
    const char* name;
    std::wstring caption;
    bool modified;
    int answer;
    bool asked, closes, recent;
  };
  // asked is whether the save question appears, closes whether the child count drops, recent
  // whether the saved path ends up in the recent list.
  const Case cases[] = {
      {"unmodified closes unasked", saved, false, IDCANCEL, false, true, true},
      {"Cancel keeps the window", saved, true, IDCANCEL, true, false, false},
      {"No closes without saving", saved, true, IDNO, true, true, true},
      {"No on a never saved document", neverSaved, true, IDNO, true, true, false},
      {"Yes saves and closes", saved, true, IDYES, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Walks a copy, because RemoveRecentFile changes the list being walked.
    for (const std::wstring& path : std::vector<std::wstring>(form->Recent().Entries()))
      form->RemoveRecentFile(path);
    TfrmChild& child = NewChild();
    child.SetText(c.caption);
    child.Page()->SetModified(c.modified);
    prompts.clear();
    // Used as the reply to the save question.
    answer = c.answer;
    const int before = form->MDIChildCount();
    child.Close();
    framework::Application().ProcessMessages();
    // The question names the file without its folder; for a bare name find_last_of gives npos, and
    // npos + 1 wraps to 0, keeping the whole caption.
    const std::wstring name = c.caption.substr(c.caption.find_last_of(L'\\') + 1);
    // The marker pack shows the question as the file name followed by its entry key.
    EXPECT_EQ(prompts, c.asked ? std::vector<std::wstring>{name + L" MESSAGE_BOX#7"}
                               : std::vector<std::wstring>{});
    EXPECT_EQ(form->MDIChildCount(), c.closes ? before - 1 : before);
    EXPECT_EQ(form->Recent().Entries(),
              c.recent ? std::vector<std::wstring>{saved} : std::vector<std::wstring>{});
    // A kept window is marked unmodified and closed, so the next case starts without a stray
    // child.
    if (!c.closes) {
      child.Page()->SetModified(false);
      child.Close();
      framework::Application().ProcessMessages();
    }
  }
  DeleteFileW(saved.c_str());
}

// ---- The palette ----

framework::TAction* ToolAction(TfrmMain& form, size_t position) {
  // Palette positions index DrawingToolCommands; position + 24 gives the template command of the
  // same place.
  return form.ActionById(DrawingToolCommands()[position].id);
}

const framework::TToolButton& ButtonOf(TfrmDraw& palette, int tag) {
  // The tag picks both the toolbar that holds the button and the button's index in it.
  return palette.ToolBarOf(tag)->Button(palette.ButtonIndexOf(tag));
}

// The screen point at the client area's left edge and the MDI client's top, where the palette
// docks.
POINT ClientTopLeft(TfrmMain& form) {
  RECT client{};
  GetClientRect(form.Handle(), &client);
  POINT corner{client.left, 0};
  ClientToScreen(form.Handle(), &corner);
  RECT mdi{};
  GetWindowRect(form.ClientHandle(), &mdi);
  return POINT{corner.x, mdi.top};
}

TEST_F(DocumentWindowTest, ThePaletteBindsTheToolsAndSwitchesToTheTemplatesKeepingChecks) {
  form->ToggleDrawTools();
  TfrmDraw* palette = form->DrawToolsForm();
  ASSERT_NE(palette, nullptr);
  EXPECT_TRUE(form->ActionByName("DrawTools")->Checked());
  // Each button's action is the tool command at the same position.
  for (int tag = 0; tag < kToolCount; ++tag)
    EXPECT_EQ(ButtonOf(*palette, tag).action, ToolAction(*form, static_cast<size_t>(tag))) << tag;
  // A tool chosen by its command shows pressed on the palette (tools act on a document).
  ASSERT_NE(form->NewDocument(false), nullptr);
  // Rect_03 is the tool at position 2, so button 2 shows pressed and button 0 released.
  ASSERT_TRUE(form->RunCommand(FindCommand("Rect_03")->id));
  EXPECT_TRUE(ButtonOf(*palette, 2).down);
  EXPECT_FALSE(ButtonOf(*palette, 0).down);

  palette->SetTemplatesShown(true);
  EXPECT_TRUE(palette->TemplatesShown());
  // With the templates shown, the same buttons are bound to the commands 24 places later.
  for (int tag = 0; tag < kToolCount; ++tag)
    EXPECT_EQ(ButtonOf(*palette, tag).action, ToolAction(*form, static_cast<size_t>(tag) + 24))
        << tag;
  EXPECT_FALSE(ButtonOf(*palette, 2).down);  // the template of that place is not chosen
  // The switch's own click works the same way.
  palette->TemplateSwitchBar()->SetButtonDown(0, false);
  palette->TemplateSwitchBar()->ClickButton(0);
  // The click returns to the tools, and button 2 is pressed again because its tool's action kept
  // its check.
  EXPECT_FALSE(palette->TemplatesShown());
  EXPECT_EQ(ButtonOf(*palette, 2).action, ToolAction(*form, 2));
  EXPECT_TRUE(ButtonOf(*palette, 2).down);
  EXPECT_TRUE(ToolAction(*form, 2)->Checked());
}

TEST_F(DocumentWindowTest, ClosingThePaletteUnchecksDrawToolsAndReopeningDocksIt) {
  ASSERT_TRUE(form->RunCommand(FindCommand("DrawTools")->id));
  TfrmDraw* palette = form->DrawToolsForm();
  ASSERT_NE(palette, nullptr);
  POINT corner = ClientTopLeft(*form);
  // Opened by the command, the palette sits at that corner, is visible and stays above other
  // windows.
  EXPECT_EQ(palette->Left(), corner.x);
  EXPECT_EQ(palette->Top(), corner.y);
  EXPECT_TRUE(IsWindowVisible(palette->Handle()));
  EXPECT_NE(GetWindowLongPtrW(palette->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

  // Moved away before closing, so reopening must dock again rather than come back here.
  palette->SetBounds(400, 300, palette->Width(), palette->Height());
  palette->Close();
  framework::Application().ProcessMessages();
  // Closing destroys the palette, clears the form's pointer to it and unchecks DrawTools.
  EXPECT_EQ(form->DrawToolsForm(), nullptr);
  EXPECT_FALSE(form->ActionByName("DrawTools")->Checked());

  // The main window moves, so the dock corner at reopening differs from the first.
  form->SetBounds(30, 20, 900, 700);
  framework::Application().ProcessMessages();
  ASSERT_TRUE(form->RunCommand(FindCommand("DrawTools")->id));
  palette = form->DrawToolsForm();
  ASSERT_NE(palette, nullptr);
  corner = ClientTopLeft(*form);
  EXPECT_EQ(palette->Left(), corner.x);
  EXPECT_EQ(palette->Top(), corner.y);
  EXPECT_TRUE(form->ActionByName("DrawTools")->Checked());
  // The command closes it again.
  ASSERT_TRUE(form->RunCommand(FindCommand("DrawTools")->id));
  framework::Application().ProcessMessages();
  EXPECT_EQ(form->DrawToolsForm(), nullptr);
  EXPECT_FALSE(form->ActionByName("DrawTools")->Checked());
}

// The palette opens beside the window the user works in without taking its keys, and,
// once clicked, hands the main window's shortcuts on: real keys, through the loop.
TEST_F(DocumentWindowTest, ThePaletteLeavesTheKeysToTheMainWindowAndPassesItsShortcutsOn) {
  const auto pump = [] { framework::Application().ProcessMessages(); };
  // Real key presses go to the foreground window, so the test first waits up to 5000 ms for the
  // activation.
  SetForegroundWindow(form->Handle());
  ASSERT_TRUE(tessaroxa::test_support::PumpMessagesUntil(
      [&] { return GetForegroundWindow() == form->Handle(); }, 5000, pump));
  form->ToggleDrawTools();
  TfrmDraw* palette = form->DrawToolsForm();
  ASSERT_NE(palette, nullptr);
  pump();
  EXPECT_TRUE(IsWindowVisible(palette->Handle()));
  // The palette must show without taking the activation.
  EXPECT_EQ(GetForegroundWindow(), form->Handle()) << "the palette took the activation";

  struct {
    const char* what;
    HWND active;
  } const cases[] = {{"main window active", form->Handle()}, {"palette active", palette->Handle()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetForegroundWindow(c.active);
    ASSERT_TRUE(tessaroxa::test_support::PumpMessagesUntil(
        [&] { return GetForegroundWindow() == c.active; }, 5000, pump));
    const int before = form->MDIChildCount();
    // A real Ctrl+N through the input queue; with either window active it must add exactly one
    // document.
    tessaroxa::test_support::RealKeyPress('N', VK_CONTROL);
    EXPECT_TRUE(tessaroxa::test_support::PumpMessagesUntil(
        [&] { return form->MDIChildCount() == before + 1; }, 5000, pump))
        << "Ctrl+N made no document";
  }
}

// Numbered squares of one colour, standing in for the frame's picture lists.
framework::TImageList* NumberedPictures(framework::TComponent* owner, int count,
                                        framework::TColor color) {
  auto* list = new framework::TImageList(owner, 16, 16);
  for (int i = 0; i < count; ++i) {
    framework::TBitmap picture;
    picture.Create(16, 16, framework::TPixelFormat::pf24bit);
    framework::TCanvas& canvas = picture.Canvas();
    canvas.Brush().color = color;
    // Black pixels turn transparent through the mask given to AddMasked; the fill leaves a
    // one-pixel edge.
    canvas.FillRect(RECT{1, 1, 15, 15});
    canvas.Brush().clear = true;
    // Shows the digit i % 10, e.g. 2 on the picture for i = 12.
    canvas.TextOut(2, 1, std::to_wstring(i % 10));
    list->AddMasked(picture, framework::clBlack);
  }
  return list;
}

TEST_F(DocumentWindowTest, ThePaletteLaysItsButtonsOutTwoToARow) {
  PaletteSetup setup;
  for (const CommandSpec& command : DrawingToolCommands())
    setup.toolActions.push_back(form->ActionById(command.id));
  setup.tools = NumberedPictures(form, kToolCount, RGB(40, 120, 220));
  setup.templates = NumberedPictures(form, kToolCount, RGB(220, 60, 40));
  setup.templateSwitch = NumberedPictures(form, 1, RGB(40, 160, 60));
  // Built directly, so its buttons show the known numbered squares.
  auto* palette = new TfrmDraw(form, setup);
  palette->SetBounds(20, 40, palette->Width(), palette->Height());
  palette->Show();
  framework::Application().ProcessMessages();
  // Four bars of 2, 3, 3 and 4 rows, the colour bar and the switch, in one column.
  int rows = 0;
  // Tags 0, 4, 10 and 16 start the bars, so the first three hold 4, 6 and 6 buttons.
  for (int tag : {0, 4, 10, 16}) {
    TPaletteToolBar* bar = palette->ToolBarOf(tag);
    // Each bar is two 26-pixel buttons wide and sits 24 pixels lower for each row above it, e.g.
    // the third bar at (2 + 3) * 24 = 120.
    EXPECT_EQ(bar->Width(), 2 * 26) << tag;
    EXPECT_EQ(bar->Top(), rows * 24) << tag;
    RECT first{}, last{};
    SendMessageW(bar->Handle(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageW(bar->Handle(), TB_GETITEMRECT, bar->ButtonCount() - 1,
                 reinterpret_cast<LPARAM>(&last));
    // The bar is exactly as tall as the span from its first button's top to its last one's bottom.
    EXPECT_EQ(last.bottom - first.top, bar->Height()) << tag;
    rows += bar->ButtonCount() / 2;
  }
  // The switch's 24-pixel row must fit inside the palette's client area.
  EXPECT_LE(palette->TemplateSwitchBar()->Top() + 24, palette->ClientHeight());
  palette->SetTemplatesShown(true);
  framework::Application().ProcessMessages();
  // Takes the picture with the red template squares showing, saved to the path in
  // TESSAROXA_PALETTE_SHOT.
  EXPECT_TRUE(dialogs::test_support::Screenshot(palette->Handle(), TESSAROXA_PALETTE_SHOT));
}

TEST_F(DocumentWindowTest, LeavesAScreenshotOfADocumentAndThePalette) {
  TfrmChild& child = NewChild();
  TQelSealObj& seal = AddSeal(child, 30, 30);
  child.Page()->AddToSelection(seal);
  child.UpdateRulers();
  form->ToggleDrawTools();
  SetForegroundWindow(form->Handle());
  framework::Application().ProcessMessages();
  // A picture of the whole window with a selected seal, updated rulers and the docked palette.
  EXPECT_TRUE(dialogs::test_support::Screenshot(form->Handle(), TESSAROXA_DOCUMENT_WINDOW_SHOT));
}

}  // namespace
}  // namespace tessaroxa::designer

// The library panel of the main window over the preset templates copied into a fresh
// program folder: opening the seal library, its folders and items, arming an insert by
// a double click, the drag cursors and the drops, and closing it again.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/tests/drop_files_win.h"
#include "common/tests/message_pump_win.h"
#include "controls/foundations_win.h"
#include "controls/text_routines.h"
#include "designer/main_frame_bars_win.h"
#include "designer/tests/tool_test_fixture_win.h"
#include "framework/services_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_messages.h"

namespace tessaroxa::designer::test_support {
namespace {

namespace fs = std::filesystem;

// Returns whether done became true before PumpMessagesUntil gave up at its 10000 limit; each round
// runs the framework's own message loop, so the views' Busy flags can change while the test waits.
bool PumpUntil(const std::function<bool()>& done) {
  return test_support::PumpMessagesUntil(
      done, 10000, [] { framework::Application().ProcessMessages(); }, 20);
}

// Centre of the tile in its parent view's coordinates, halves rounded down: a tile at Left 10, Top
// 20, 64 wide and 48 high gives {42, 44}; the drag calls pass it together with the directory
// view's handle.
POINT CentreOf(const controls::TQelView& tile) {
  return POINT{tile.Left() + tile.Width() / 2, tile.Top() + tile.Height() / 2};
}

// Answers the save request as a seal whose file cannot be written does.
class UnwritableSeal : public framework::TControl {
 public:
  UnwritableSeal() : TControl(nullptr) {}

 protected:
  // Only the save request is answered here; every other message reaches the base control, so the
  // seal still behaves as a window.
  void WndProc(framework::TMessage& message) override {
    if (message.msg != sealmodel::WM_SEALSAVE) return TControl::WndProc(message);
    // The library reads this code to explain the failure, so the box ends with the system's text
    // for a full disk.
    SetLastError(ERROR_DISK_FULL);
    // A zero result is what reports the save as failed.
    message.result = 0;
  }
};

class LibraryPanelTest : public ToolTest {
 protected:
  void SetUp() override {
    // The base fixture runs first; the templates are then copied into the program folder it
    // prepared.
    ToolTest::SetUp();
    CopyTemplates();
  }
  FrameBars& Bars() { return form->Bars(); }
  controls::TQelUnicodeDirview& Dirs() { return *Bars().dirview; }
  controls::TQelUnicodeFileview& Files() { return *Bars().fileview; }

  // The seal library open, its template folder's items listed in the file view.
  bool OpenTemplateFolder() {
    // Opening the seal library starts the directory view's listing, which finishes only while
    // messages are pumped.
    if (!Run("SealLib")) return false;
    if (!PumpUntil([&] { return !Dirs().Busy() && Dirs().TileCount() > 0; })) return false;
    // Entry 24 of the template texts names the folder the copied templates sit in.
    const std::wstring name = texts.At(TextTable::kSysTemplates, 24);
    for (int i = 0; i < Dirs().TileCount(); ++i)
      if (Dirs().Tile(i)->Caption() == name) Dirs().OnObjDblClk(Dirs().Tile(i));
    // Succeeds only when exactly 24 items are listed, so the tests can rely on tiles 0 and 3
    // existing.
    return PumpUntil([&] { return !Files().Busy() && Files().TileCount() == 24; });
  }
  // The box of a file the library could not write, as an export that failed shows it.
  void ExpectWriteFailureBox(const std::wstring& path, DWORD error) {
    // Exactly one box: a second box for the same failure is a failure too.
    ASSERT_EQ(prompts.size(), 1u);
    // The box opens with the file's full path followed by two carriage returns, before the
    // explanation.
    EXPECT_TRUE(prompts[0].starts_with(path + L"\r\r")) << prompts[0];
    EXPECT_NE(prompts[0].find(controls::ExpandLineBreaks(texts.At(TextTable::kMessageBox, 12), 2)),
              std::wstring::npos)
        << prompts[0];
    EXPECT_TRUE(prompts[0].ends_with(framework::SystemErrorText(error))) << prompts[0];
    // Clearing lets the same check run again for a later failure in the same test.
    prompts.clear();
  }
};

TEST_F(LibraryPanelTest, TheSealLibraryListsTheTemplatesAndClosesAgain) {
  ASSERT_TRUE(OpenTemplateFolder());
  EXPECT_TRUE(Bars().panel->Visible());
  EXPECT_TRUE(IsChecked("SealLib"));
  EXPECT_FALSE(IsChecked("ImageLib"));
  EXPECT_TRUE(form->ActionByName("SaveLibrary")->Enabled());
  EXPECT_EQ(Dirs().Directory(), folder + L"Templates\\");
  // The seal library shows its views with kind 1; the logo library's directory view uses kind 0.
  EXPECT_EQ(Dirs().ViewKind(), 1);
  EXPECT_EQ(Files().ViewKind(), 1);
  EXPECT_EQ(Files().Directory(),
            folder + L"Templates\\" + texts.At(TextTable::kSysTemplates, 24) + L"\\");

  // Closing hides the panel, clears the check and disables saving, and leaves the directory view
  // with no folder.
  ASSERT_TRUE(Run("CloseLibrary"));
  EXPECT_FALSE(Bars().panel->Visible());
  EXPECT_FALSE(IsChecked("SealLib"));
  EXPECT_FALSE(form->ActionByName("SaveLibrary")->Enabled());
  EXPECT_TRUE(Dirs().Directory().empty());
}

TEST_F(LibraryPanelTest, TheLogoSetOpensItsOwnFolder) {
  // One subfolder in the icon folder, so the listing is expected to end with exactly one tile.
  fs::create_directories(fs::path(folder + L"SealIcons\\Logos"));
  ASSERT_TRUE(Run("ImageLib"));
  EXPECT_TRUE(IsChecked("ImageLib"));
  EXPECT_FALSE(form->ActionByName("SaveLibrary")->Enabled());
  EXPECT_EQ(Dirs().Directory(), folder + L"SealIcons\\");
  EXPECT_EQ(Dirs().ViewKind(), 0);
  EXPECT_TRUE(PumpUntil([&] { return !Dirs().Busy() && Dirs().TileCount() == 1; }));
}

TEST_F(LibraryPanelTest, ADoubleClickArmsTheSealFilesInsert) {
  // The child is made before the library opens, so the double click has a page to arm.
  TfrmChild& child = NewChild();
  ASSERT_TRUE(OpenTemplateFolder());
  controls::TQelView* item = Files().Tile(3);
  Files().OnObjDblClk(item);
  sealmodel::TQelDrawPanel& page = *child.Page();
  // Arming only sets the page's insert code, file and tool mode; no seal is placed until the page
  // is clicked.
  EXPECT_EQ(page.InsertCode(), 25);
  EXPECT_EQ(page.InsertFile(), Files().Directory() + item->Caption());
  EXPECT_EQ(page.ToolMode(), 2);
}

TEST_F(LibraryPanelTest, NewFolderAndImportedFiles) {
  ASSERT_TRUE(OpenTemplateFolder());
  ASSERT_TRUE(Run("NewLibrary"));
  EXPECT_TRUE(fs::is_directory(fs::path(folder + L"Templates\\TheNew")));
  // Making a folder starts a rename; moving the focus ends it and keeps the default name.
  if (Dirs().RenameEditor() != nullptr) Dirs().SetFocus();  // ends the rename

  const std::wstring source = Files().Directory() + Files().Tile(0)->Caption();
  bool multiple = false;
  std::wstring title;
  answerDialog = [&](framework::TCommonDialog& dialog) {
    auto& open = static_cast<framework::TOpenDialog&>(dialog);
    multiple = open.multiSelect;
    title = open.title;
    // The same file chosen twice: both copies arrive, the second under the name with a 1 added.
    open.files = {source, source};
    open.fileName = source;
    return true;
  };
  ASSERT_TRUE(Run("InsLibrary"));
  EXPECT_TRUE(multiple);
  EXPECT_FALSE(title.empty());
  // Imported files take the new name rather than the source's name.
  EXPECT_TRUE(fs::exists(fs::path(Files().Directory() + L"TheNew.YZL")));
  EXPECT_TRUE(fs::exists(fs::path(Files().Directory() + L"TheNew1.YZL")));
}

// With the seal library open, saving a seal as a template stores it in the open folder.
TEST_F(LibraryPanelTest, SavingTheCurrentSealAddsItToTheOpenFolder) {
  TfrmChild& child = NewChild();
  sealmodel::TQelSealObj& seal = AddSeal(child, 20, 20);
  child.Page()->AddToSelection(seal);
  // Lets the selection change be handled before the library opens and the save runs.
  framework::Application().ProcessMessages();
  ASSERT_TRUE(OpenTemplateFolder());
  const std::wstring added = Files().Directory() + L"TheNew.YZL";
  ASSERT_FALSE(fs::exists(fs::path(added)));
  ASSERT_TRUE(Run("SaveLibrary"));
  // With a folder open, the seal goes straight into it under the default name; no file dialog is
  // shown.
  EXPECT_TRUE(dialogs.empty()) << "no file name asked";
  ASSERT_TRUE(fs::exists(fs::path(added)));
  // Ending the rename keeps the default name that the checks below use.
  if (Files().RenameEditor() != nullptr) Files().SetFocus();  // ends the rename
  // A seal file that opens again as one seal.
  TfrmChild& other = NewChild();
  other.Page()->CursorToCenter();
  // The file must read back as exactly one seal, not an empty page.
  other.Page()->InsertSealFile(added);
  EXPECT_EQ(other.Page()->SealCount(), 1);
}

TEST_F(LibraryPanelTest, ASealThatCannotBeSavedLeavesNoTileAndSaysWhy) {
  ASSERT_TRUE(OpenTemplateFolder());
  const int tiles = Files().TileCount();
  UnwritableSeal seal;
  // The seal's save request fails with a full disk, so the tile it would have made is dropped
  // again.
  Files().AddSeal(L"TheNew", &seal);
  framework::Application().ProcessMessages();
  EXPECT_EQ(Files().TileCount(), tiles);
  // Neither a rename editor nor a pending rename may remain for a file that was never written.
  EXPECT_EQ(Files().RenameEditor(), nullptr);
  EXPECT_EQ(Files().RenamedTile(), nullptr);
  ExpectWriteFailureBox(Files().Directory() + L"TheNew.YZL", ERROR_DISK_FULL);
}

// A name the library cannot take says why in one box: the system's words for what is
// wrong with the name, the packs' when the shell refused without a reason.
TEST_F(LibraryPanelTest, ARenameThatDoesNotHappenSaysWhyInOneBox) {
  ASSERT_TRUE(OpenTemplateFolder());
  const std::wstring item = Files().Tile(0)->Caption();
  const std::wstring taken = texts.At(TextTable::kSysTemplates, 24);
  // Each case names the view whose rename is ended, what was typed and the one box expected.
  struct Case {
    controls::TQelUnicodeCustomview* view;
    std::wstring typed;
    std::wstring box;
  } cases[] = {
      {&Files(), L"NUL", L"NUL\r\r" + framework::SystemErrorText(ERROR_BAD_DEVICE)},
      {&Files(), L"", framework::SystemErrorText(ERROR_INVALID_NAME)},
      {&Dirs(), taken, taken + L"\r\r" + framework::SystemErrorText(ERROR_ALREADY_EXISTS)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prompts.clear();
    if (c.view == &Dirs()) {
      // Making a folder opens the directory view's rename editor on the new tile.
      ASSERT_TRUE(Run("NewLibrary"));
    } else {
      // The item is checked before its caption is clicked, which is what opens the file view's
      // rename editor.
      Files().Tile(0)->SetChecked(true);
      Files().Tile(0)->OnCaptionClick(Files().Tile(0));
    }
    ASSERT_NE(c.view->RenameEditor(), nullptr);
    c.view->RenameEditor()->SetText(c.typed);
    // Sent, not posted, so the box has been shown by the time the call returns.
    SendMessageW(c.view->Handle(), controls::WM_VIEW_ENDRENAME, 0, 0);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], c.box);
  }
  // After three refused renames the item still has its first name.
  EXPECT_EQ(Files().Tile(0)->Caption(), item);

  // A shell service whose rename call always returns false, so the shell refuses with no system
  // error.
  controls::SetShellService({{}, [](const std::wstring&, const std::wstring&) { return false; }});
  prompts.clear();
  // Tile 0 is still checked from the loop above, so clicking its caption again opens the editor.
  Files().Tile(0)->OnCaptionClick(Files().Tile(0));
  ASSERT_NE(Files().RenameEditor(), nullptr);
  Files().RenameEditor()->SetText(L"Renamed");
  SendMessageW(Files().Handle(), controls::WM_VIEW_ENDRENAME, 0, 0);
  // The service is put back before the assertion below, which could otherwise end the test with
  // the refusing service still installed.
  controls::SetShellService({});
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0],
            L"Renamed\r\r" + controls::ExpandLineBreaks(texts.At(TextTable::kMessageBox, 13), 2));
  EXPECT_TRUE(fs::exists(fs::path(Files().Directory() + item)));
}

TEST_F(LibraryPanelTest, AFileThatCannotBeCopiedInSaysWhyDroppedOrImported) {
  ASSERT_TRUE(OpenTemplateFolder());
  const std::wstring held = folder + L"held.YZL";
  fs::copy_file(fs::path(TemplateFile(0)), fs::path(held));
  // Opened with a share mode of 0, so any copy of the file fails with a sharing violation while
  // the handle is held.
  HANDLE hold = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(hold, INVALID_HANDLE_VALUE);
  const std::wstring target = Files().Directory() + L"TheNew.YZL";

  // A dropped file is copied in under the new name; the failure names that target, not the held
  // source.
  SendMessageW(Files().Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropFilesRecord({held})),
               0);
  framework::Application().ProcessMessages();
  ExpectWriteFailureBox(target, ERROR_SHARING_VIOLATION);

  answerDialog = [&](framework::TCommonDialog& dialog) {
    auto& open = static_cast<framework::TOpenDialog&>(dialog);
    open.files = {held};
    open.fileName = held;
    return true;
  };
  // Importing the same file through the dialog must fail and report the same way as the drop.
  ASSERT_TRUE(Run("InsLibrary"));
  ExpectWriteFailureBox(target, ERROR_SHARING_VIOLATION);
  CloseHandle(hold);
  // Checked after the handle is closed: neither failed copy may leave a partial target behind.
  EXPECT_FALSE(fs::exists(fs::path(target)));
}

// An item that no longer reads (here damaged while the file name was asked for): its
// export says the item could not be read, not that the chosen file could not be
// written, and writes nothing.
TEST_F(LibraryPanelTest, ExportingAnItemThatDoesNotReadReportsTheRead) {
  ASSERT_TRUE(OpenTemplateFolder());
  controls::TQelView* item = Files().Tile(0);
  // A right press checks the item and makes it the item the popup commands act on.
  item->OnMouseDown(item, framework::TMouseButton::Right, 0, 1, 1);
  ASSERT_EQ(Files().GetPopupItem(), item);
  ASSERT_TRUE(item->Checked());
  const std::wstring target = folder + L"exported.bmp";
  const std::wstring source = Files().Directory() + item->Caption();
  answerDialog = [&](framework::TCommonDialog& dialog) {
    // The item is overwritten while the dialog is open, so the export reads it only after the name
    // is chosen.
    std::ofstream(fs::path(source), std::ios::binary | std::ios::trunc) << "damaged";
    static_cast<framework::TOpenDialog&>(dialog).fileName = target;
    return true;
  };
  ASSERT_TRUE(Run("ExportFile"));
  // Nothing is written when the source cannot be read.
  EXPECT_FALSE(fs::exists(fs::path(target)));
  ASSERT_EQ(prompts.size(), 1u);
  // The box begins with message entry 0 and names the damaged source, not the chosen target.
  EXPECT_TRUE(prompts[0].starts_with(texts.At(TextTable::kMessageBox, 0))) << prompts[0];
  EXPECT_NE(prompts[0].find(source), std::wstring::npos);
}

TEST_F(LibraryPanelTest, DragCursorsAndDrops) {
  TfrmChild& child = NewChild();
  // A second folder is made before the library opens, so it can be listed as another drop target.
  fs::create_directories(fs::path(folder + L"Templates\\Other"));
  ASSERT_TRUE(OpenTemplateFolder());
  const auto tileNamed = [&](const std::wstring& name) -> controls::TQelView* {
    for (int i = 0; i < Dirs().TileCount(); ++i)
      if (Dirs().Tile(i)->Caption() == name) return Dirs().Tile(i);
    return nullptr;
  };
  // Folder tiles arrive while the view lists; the search repeats until Other is listed.
  ASSERT_TRUE(PumpUntil([&] { return !Dirs().Busy() && tileNamed(L"Other") != nullptr; }));
  controls::TQelView* own = tileNamed(texts.At(TextTable::kSysTemplates, 24));
  controls::TQelView* other = tileNamed(L"Other");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(other, nullptr);
  controls::TQelView* item = Files().Tile(0);
  const std::wstring moved = item->Caption();
  const HWND dirs = Dirs().Handle();

  // Over its own folder: refused with MESSAGE_BOX[11].
  Files().OnObjDrag(item, dirs, CentreOf(*own));
  // Over the item's own folder the cursor warns that a drop will be refused.
  EXPECT_EQ(framework::Screen().Cursor(), controls::curTips);
  Files().OnObjDrop(item, dirs, CentreOf(*own));
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], texts.At(TextTable::kMessageBox, 11));

  // Nowhere in particular; then over the page, where a seal file inserts.
  Files().OnObjDrag(item, Bars().sBar->Handle(), POINT{1, 1});
  // Over a window that takes no drop, the cursor is the plain dragging cursor.
  EXPECT_EQ(framework::Screen().Cursor(), controls::curDraging);
  sealmodel::TQelDrawPanel& page = *child.Page();
  // The fixture's pointer is put on the screen point the drop names, so both give the same place
  // on the page.
  cursor = page.ClientToScreen(POINT{150, 150});
  Files().OnObjDrag(item, page.Handle(), POINT{150, 150});
  EXPECT_EQ(framework::Screen().Cursor(), controls::curDrawing);
  Files().OnObjDrop(item, page.Handle(), POINT{150, 150});
  // Dropping a seal file on the page inserts one seal there.
  EXPECT_EQ(page.SealCount(), 1);

  // Over another folder: moved there.
  Files().OnObjDrag(item, dirs, CentreOf(*other));
  EXPECT_EQ(framework::Screen().Cursor(), controls::curInsert);
  Files().OnObjDrop(item, dirs, CentreOf(*other));
  EXPECT_TRUE(fs::exists(fs::path(folder + L"Templates\\Other\\" + moved)));
  EXPECT_FALSE(fs::exists(fs::path(Files().Directory() + moved)));
  // A move that succeeds adds no box; the one box is still the earlier refusal.
  EXPECT_EQ(prompts.size(), 1u);
  // The drag leaves the screen cursor changed, so it is reset before the next test.
  framework::Screen().SetCursor(framework::crDefault);
}

}  // namespace
}  // namespace tessaroxa::designer::test_support

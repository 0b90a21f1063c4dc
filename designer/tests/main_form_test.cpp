// The main window with the marker pack: its class name, the ten menus and their texts,
// commands run by the private message; and the program itself, started as a child,
// found by its class and closed through that message.
#include "common/module_names_win.h"
#include "common/tests/dialog_labels.h"
#include "common/tests/temp_folder_win.h"
#include "designer/main_form_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "controls/foundations_win.h"
#include "designer/first_run_win.h"
#include "designer/profile_files_win.h"
#include "designer/tests/fakes.h"
#include "designer/tests/program_process_win.h"
#include "dialogs/tests/screenshot_win.h"
#include "framework/application_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"

namespace tessaroxa::designer {
namespace {

using test_support::TempPath;

// The marker pack renders each entry as its key: Marker(10) is "MAIN_FORM#10", File > New's
// caption.
std::wstring Marker(int entry) { return L"MAIN_FORM#" + std::to_wstring(entry); }

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  // Class names longer than 63 characters are cut off here.
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring MenuText(HMENU menu, int position) {
  wchar_t text[256] = {};
  // Separators give an empty string.
  GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
  return text;
}

class MainFormTest : public testing::Test {
 protected:
  void SetUp() override {
    framework::InitializeFramework();
    controls::InitializeControls();
    texts = LoadTextTables(IniPackSource(WideAscii(TESSAROXA_MARKER_PACK)));
    form.ApplyLanguage(texts);
    form.Show();
    // An assertion in SetUp skips the test body when no window could be made.
    ASSERT_NE(form.Handle(), nullptr) << "no display: window tests need one (Xvfb)";
    framework::Application().ProcessMessages();
  }

  TextTables texts;
  TfrmMain form{nullptr};
};

TEST_F(MainFormTest, IsAnMdiFrameUnderTheClassNameOthersSeek) {
  EXPECT_EQ(ClassOf(form.Handle()), L"TfrmMain");
  EXPECT_EQ(FindWindowW(L"TfrmMain", nullptr), form.Handle());
  EXPECT_NE(form.ClientHandle(), nullptr);
  EXPECT_EQ(form.Text(), L"Tessaroxa 15.JW");
}

TEST_F(MainFormTest, TheTenMenusCarryThePackTexts) {
  HMENU bar = form.MainMenu()->Handle();
  ASSERT_NE(bar, nullptr);
  const auto menus = MainMenus();
  // The bar holds exactly ten menus, each captioned and sized as its spec says.
  ASSERT_EQ(GetMenuItemCount(bar), 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(MenuText(bar, i), Marker(menus[static_cast<size_t>(i)].captionEntry));
    HMENU sub = GetSubMenu(bar, i);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(GetMenuItemCount(sub), static_cast<int>(menus[static_cast<size_t>(i)].items.size()));
  }
  // File > New shows its caption and its shortcut.
  EXPECT_EQ(MenuText(GetSubMenu(bar, 0), 0), Marker(10) + L"\tCtrl+N");
}

TEST_F(MainFormTest, ActionsTakeCaptionsAndHintsFromThePack) {
  struct Case {
    std::string_view name;
    std::wstring caption;
  };
  const Case cases[] = {
      {"FileNew", Marker(10)},
      {"FileExit", Marker(23)},
      {"AtnPause", Marker(100)},  // the part before the first "|"
      {"DefLang", L"Auto select default language"},
      {"WindowCascade", Marker(112)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    framework::TAction* action = form.ActionByName(c.name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Caption(), c.caption);
    // Each named action has a hint, not only a caption.
    EXPECT_FALSE(action->Hint().empty());
  }
  for (const CommandSpec& command : AllCommands()) {
    // A negative hint entry means the command takes no hint from the pack.
    if (command.hintEntry < 0) continue;
    EXPECT_EQ(form.ActionById(command.id)->Hint(), Marker(command.hintEntry)) << command.name;
  }
}

// Each menu and action of the label table shows its key.
TEST_F(MainFormTest, EveryLabelShowsItsKey) {
  HMENU bar = form.MainMenu()->Handle();
  tessaroxa::test_support::ShownLabels shown;
  for (const auto& row : tessaroxa::test_support::DialogLabelsOf("TfrmMain")) {
    const std::string name(row.control);
    if (name.starts_with("menu")) {
      // Rows named "menuN" stand for the bar item at position N: "menu3" reads position 3.
      const int position = std::stoi(name.substr(4));
      shown[row.control] = [bar, position] { return MenuText(bar, position); };
      continue;
    }
    shown[row.control] = [this, name] {
      const framework::TAction* action = form.ActionByName(name);
      // A missing action is shown as a readable text, so the label check fails naming it instead
      // of crashing.
      return action != nullptr ? action->Caption() : L"(no action " + WideAscii(name) + L")";
    };
  }
  tessaroxa::test_support::ExpectEveryLabelShowsItsKey("TfrmMain", shown);
}

TEST_F(MainFormTest, ThePrivateMessageRunsACommandAsItsMenuItemWould) {
  const int id = FindCommand("FileOpen")->id;
  int runs = 0;
  form.ActionById(id)->OnExecute = [&](framework::TAction*) { ++runs; };
  EXPECT_EQ(SendMessageW(form.Handle(), WM_RUN_COMMAND, id, 0), 1);
  EXPECT_EQ(runs, 1);

  // The update handler runs before execution; once it disables the action, the message returns 0
  // and the handler does not run.
  form.ActionById(id)->OnUpdate = [](framework::TAction* a) { a->SetEnabled(false); };
  EXPECT_EQ(SendMessageW(form.Handle(), WM_RUN_COMMAND, id, 0), 0);
  EXPECT_EQ(runs, 1);
  // An id that belongs to no command also returns 0.
  EXPECT_EQ(SendMessageW(form.Handle(), WM_RUN_COMMAND, 12345, 0), 0);

  // The quality group checks one item at a time.
  const CommandSpec* quality = nullptr;
  for (const CommandSpec& c : AllCommands())
    if (c.groupIndex == kQualityGroup && c.autoCheck && !c.checked) quality = &c;
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(SendMessageW(form.Handle(), WM_RUN_COMMAND, quality->id, 0), 1);
  EXPECT_TRUE(form.ActionById(quality->id)->Checked());
  for (const CommandSpec& c : AllCommands()) {
    if (c.groupIndex != kQualityGroup || &c == quality) continue;
    EXPECT_FALSE(form.ActionById(c.id)->Checked()) << c.name;
  }

  EXPECT_EQ(SendMessageW(form.Handle(), WM_RUN_COMMAND, FindCommand("FileExit")->id, 0), 1);
  // Exit hides the frame; the form object itself is destroyed by the fixture.
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

TEST_F(MainFormTest, LeavesAScreenshotBesideTheTests) {
  SetForegroundWindow(form.Handle());
  EXPECT_TRUE(dialogs::test_support::Screenshot(form.Handle(), TESSAROXA_MAIN_WINDOW_SHOT));
}

TEST_F(MainFormTest, FollowsTheClipboardChainWhenAViewerLeaves) {
  TfrmMain second(nullptr);
  second.Show();
  form.JoinClipboardChain();
  // The last window to join becomes the viewer, with the first behind it.
  second.JoinClipboardChain();
  EXPECT_EQ(GetClipboardViewer(), second.Handle());
  EXPECT_EQ(second.NextClipboardViewer(), form.Handle());
  // The viewer behind the second leaves: the second now skips it.
  form.LeaveClipboardChain();
  // When the viewer behind it leaves, the second is told and no longer has a next viewer.
  EXPECT_EQ(second.NextClipboardViewer(), nullptr);
  second.LeaveClipboardChain();
  EXPECT_NE(GetClipboardViewer(), second.Handle());
}

// --- The Language menu over a program folder of its own. ---

void WriteUtf16(const std::wstring& path, const std::wstring& text) {
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  // The two bytes written first are followed by the text's raw two-byte characters in binary mode,
  // so line ends are written unchanged.
  out.write("\xFF\xFE", 2);
  out.write(reinterpret_cast<const char*>(text.data()),
            static_cast<std::streamsize>(text.size() * sizeof(wchar_t)));
}

class LanguageMenuTest : public MainFormTest {
 protected:
  void SetUp() override {
    folder = TempPath(L"tessaroxa_language_menu\\");
    std::filesystem::remove_all(std::filesystem::path(folder));
    std::filesystem::create_directories(std::filesystem::path(folder + L"Languages"));
    const std::wstring languages = folder + L"Languages\\";
    CopyFileW((ProgramFolder() + L"Languages\\ENGLISH.INI").c_str(),
              (languages + L"ENGLISH.INI").c_str(), FALSE);
    CopyFileW(WideAscii(TESSAROXA_MARKER_PACK).c_str(), (languages + L"MARKER.INI").c_str(), FALSE);
    // A named pack marked incomplete, which is listed but cannot be chosen.
    WriteUtf16(languages + L"BROKEN.INI",
               L"[LANGUAGE_NAME]\r\nLANG_NAME=Broken\r\n[LANG_COMPLETE]\r\nCOMPLETED=0\r\n");
    // A complete pack with no name section, which does not appear in the menu.
    WriteUtf16(languages + L"NAMELESS.INI", L"[LANG_COMPLETE]\r\nCOMPLETED=1\r\n");
    // The folder is filled before the base SetUp makes the form.
    MainFormTest::SetUp();
    form.OnLanguageApplied = [this](const TextTables&) { ++switches; };
    // An empty last argument means no saved choice, so DefLang starts checked.
    form.InitLanguages(folder, languages + L"MARKER.INI", texts, L"");
  }
  void TearDown() override {
    framework::SetPromptService(nullptr);
    std::filesystem::remove_all(std::filesystem::path(folder));
  }

  std::vector<std::wstring> LanguageMenu() {
    HMENU menu = GetSubMenu(form.MainMenu()->Handle(), 7);
    std::vector<std::wstring> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      const std::wstring text = MenuText(menu, i);
      items.push_back(text.empty() ? L"-" : text);
    }
    return items;
  }
  bool CheckedAt(int position) {
    return (GetMenuState(GetSubMenu(form.MainMenu()->Handle(), 7), static_cast<UINT>(position),
                         MF_BYPOSITION) & MF_CHECKED) != 0;
  }

  std::wstring folder;
  int switches = 0;
};

TEST_F(LanguageMenuTest, ListsThePacksByNameBetweenSeparators) {
  const std::wstring english = PackName(IniPackSource(folder + L"Languages\\ENGLISH.INI"));
  // Menu positions: 0 DefLang, 1 separator, 2 the incomplete pack, 3 English, 4 MARKER, 5
  // separator, 6 install.
  const std::vector<std::wstring> expected = {L"Auto select default language",
                                              L"-",
                                              L"!Broken......",
                                              english,
                                              L"MARKER",
                                              L"-",
                                              Marker(108)};
  EXPECT_EQ(LanguageMenu(), expected);
  // No pack was saved: DefLang is checked, alone in its group.
  EXPECT_TRUE(CheckedAt(0));
  for (int i = 1; i < 7; ++i) EXPECT_FALSE(CheckedAt(i)) << i;
  // The incomplete pack cannot be chosen.
  EXPECT_EQ(SendMessageW(form.Handle(), WM_RUN_COMMAND, LanguagePackCommandId(0), 0), 0);
}

TEST_F(LanguageMenuTest, ASwitchAppliesThePackChecksItAndIsSaved) {
  // Pack id 1 is English, at menu position 3.
  EXPECT_EQ(SendMessageW(form.Handle(), WM_RUN_COMMAND, LanguagePackCommandId(1), 0), 1);
  EXPECT_EQ(switches, 1);
  EXPECT_TRUE(CheckedAt(3));
  EXPECT_FALSE(CheckedAt(0));
  EXPECT_NE(form.ActionByName("FileNew")->Caption(), Marker(10));
  const std::wstring english = folder + L"Languages\\ENGLISH.INI";
  EXPECT_EQ(form.LanguageFile(), english);
  test_support::MapStore store;
  form.SaveLanguageChoice(store);
  // The saved choice is the pack's full path under Common/LanguagePack.
  EXPECT_EQ((store.values[{L"Common", L"LanguagePack"}]), english);

  // Back to the locale's choice: an empty setting is saved.
  EXPECT_EQ(SendMessageW(form.Handle(), WM_RUN_COMMAND, FindCommand("DefLang")->id, 0), 1);
  EXPECT_TRUE(CheckedAt(0));
  EXPECT_FALSE(CheckedAt(3));
  form.SaveLanguageChoice(store);
  EXPECT_EQ((store.values[{L"Common", L"LanguagePack"}]), L"");
}

TEST_F(LanguageMenuTest, WithNoCompletePackLeftTheTextsStayAndTheUserIsWarned) {
  std::vector<std::wstring> prompts;
  framework::SetPromptService([&](HWND, const std::wstring& text, const std::wstring&, UINT) {
    prompts.push_back(text);
    return IDOK;
  });
  DeleteFileW((folder + L"Languages\\ENGLISH.INI").c_str());
  DeleteFileW((folder + L"Languages\\MARKER.INI").c_str());
  EXPECT_EQ(SendMessageW(form.Handle(), WM_RUN_COMMAND, FindCommand("DefLang")->id, 0), 1);
  // Nothing could be applied, so the apply callback never ran and the marker texts stay.
  EXPECT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#10"});
  EXPECT_EQ(switches, 0);
  EXPECT_EQ(form.ActionByName("FileNew")->Caption(), Marker(10));
  EXPECT_TRUE(CheckedAt(0));
  EXPECT_EQ(form.LanguageSetting(), L"");
}

// --- The first start's page. ---

TEST(FirstRunTest, OnlyAFreshFolderOpensAWebOrMailAddress) {
  const std::wstring folder = TempPath(L"tessaroxa_first_run\\");
  std::vector<std::wstring> opened;
  SetShellOpenService([&](const std::wstring& address) { opened.push_back(address); });
  struct Case {
    const wchar_t* first_go_web;  // nullptr: no maker's file
    bool settings_exist;
    const wchar_t* home_page;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"https://maker.example/welcome", false, L"", L"https://maker.example/welcome"},
      {L"www.maker.example", false, L"", L"http://www.maker.example"},
      {L"https://maker.example/welcome", true, L"", L""},  // not the first start
      {L"C:\\Windows\\notepad.exe", false, L"", L""},      // a program is never started
      {nullptr, false, L"mailto:help@maker.example", L"mailto:help@maker.example"},
      {nullptr, false, L"", L""},
  };
  for (const Case& c : cases) {
    // The folder is remade for each case, so an earlier case's settings file cannot carry over.
    std::filesystem::remove_all(std::filesystem::path(folder));
    std::filesystem::create_directories(std::filesystem::path(folder + L"Manufacturer"));
    if (c.first_go_web)
      WriteUtf16(folder + L"Manufacturer\\Manufacturer.ini",
                 std::wstring(L"[Common]\r\nFirstGoWeb=") + c.first_go_web + L"\r\n");
    if (c.settings_exist) WriteUtf16(folder + L"RunOptions.ini", L"[Common]\r\n");
    opened.clear();
    EXPECT_EQ(OpenFirstRunPage(folder, c.home_page), c.expected);
    // At most one address opens, and only when one is returned.
    EXPECT_EQ(opened.size(), c.expected.empty() ? 0u : 1u);
  }
  SetShellOpenService(nullptr);
  std::filesystem::remove_all(std::filesystem::path(folder));
}

// --- The recent files of the File menu. ---

class RecentMenuTest : public MainFormTest {
 protected:
  void SetUp() override {
    // The folder name holds characters outside ASCII, so the recent paths are wide strings end to
    // end.
    folder = TempPath(L"tessaroxa_recent_\u5370\u7ae0\\");
    std::filesystem::remove_all(std::filesystem::path(folder));
    std::filesystem::create_directories(std::filesystem::path(folder));
    for (const wchar_t* name : {L"a.yzl", L"\u5370.yzl", L"c.yzl", L"d.yzl", L"e.yzl", L"f.yzl"})
      WriteUtf16(folder + name, L"");
    MainFormTest::SetUp();
  }
  void TearDown() override { std::filesystem::remove_all(std::filesystem::path(folder)); }

  // The File menu's texts from the item after FilePrint to the one before FileExit.
  std::vector<std::wstring> RecentPart() {
    HMENU file = GetSubMenu(form.MainMenu()->Handle(), 0);
    const int count = GetMenuItemCount(file);
    int print = 0;
    while (print < count && MenuText(file, print) != Marker(22) + L"\tCtrl+P") ++print;
    std::vector<std::wstring> items;
    // The last two items of the File menu are left out.
    for (int i = print + 1; i < count - 2; ++i) {
      const std::wstring text = MenuText(file, i);
      items.push_back(text.empty() ? L"-" : text);
    }
    return items;
  }

  std::wstring folder;
};

TEST_F(RecentMenuTest, TheListStandsInTheFileMenuAndSurvivesASave) {
  test_support::MapStore store;
  store.values[{L"ReopenFiles", L"1"}] = folder + L"\u5370.yzl";
  store.values[{L"ReopenFiles", L"2"}] = folder + L"gone.yzl";
  store.values[{L"ReopenFiles", L"3"}] = folder + L"a.yzl";
  // gone.yzl does not exist, so it is dropped from the menu and removed from the store.
  form.LoadRecentFiles(store);
  // The file and the menu are newest first; the missing entry is dropped.
  EXPECT_EQ(RecentPart(), (std::vector<std::wstring>{L"-", L"&1 " + folder + L"\u5370.yzl",
                                                     L"&2 " + folder + L"a.yzl"}));
  // The newest entry is the document held to be opened after start.
  EXPECT_EQ(form.Steps().PendingDocument(), folder + L"\u5370.yzl");
  EXPECT_FALSE(store.values.contains({L"ReopenFiles", L"2"}));

  int opened = 0;
  form.ActionById(RecentFileCommandId(0))->OnExecute = [&](framework::TAction*) { ++opened; };
  EXPECT_EQ(SendMessageW(form.Handle(), WM_RUN_COMMAND, RecentFileCommandId(0), 0), 1);
  EXPECT_EQ(opened, 1);
  // Only two entries exist, so the third id runs nothing and returns 0.
  EXPECT_EQ(SendMessageW(form.Handle(), WM_RUN_COMMAND, RecentFileCommandId(2), 0), 0);

  // Each closed document becomes "&1"; beyond five the oldest drops out.
  for (const wchar_t* name : {L"c.yzl", L"d.yzl", L"e.yzl", L"f.yzl", L"a.yzl"})
    form.AddRecentFile(folder + name);
  const std::vector<std::wstring> expected = {L"-",
                                              L"&1 " + folder + L"a.yzl",
                                              L"&2 " + folder + L"f.yzl",
                                              L"&3 " + folder + L"e.yzl",
                                              L"&4 " + folder + L"d.yzl",
                                              L"&5 " + folder + L"c.yzl"};
  EXPECT_EQ(RecentPart(), expected);

  form.SaveRecentFiles(store);
  TfrmMain again(nullptr);
  again.LoadRecentFiles(store);
  // Saving and loading in a new form gives the same list in the same order.
  EXPECT_EQ(again.Recent().Entries(), form.Recent().Entries());

  // Iterates over a copy, because each removal changes the list.
  for (const std::wstring& path : std::vector<std::wstring>(form.Recent().Entries()))
    form.RemoveRecentFile(path);
  // With no entries left, the separator goes as well.
  EXPECT_TRUE(RecentPart().empty());
}

// --- The program as a child process. ---

using test_support::RunByMessage;
using test_support::WaitForMainWindowOf;

// A copy of the program built beside the test programs, with its language packs.
class Program : public test_support::ProgramProcess {
 public:
  explicit Program(const std::wstring& argument = L"")
      : ProgramProcess(ProgramFolder() + L"Tessaroxa.exe", argument) {}
};

std::wstring TextOf(HWND window) {
  wchar_t text[300] = {};
  GetWindowTextW(window, text, 300);
  return text;
}

// The title, to which the platform adds " - [document]" while a document window is
// maximised.
bool ShowsTheTitle(HWND window) {
  const std::wstring text = TextOf(window);
  return text == kApplicationTitle || text.starts_with(std::wstring(kApplicationTitle) + L" - [");
}

TEST(ProgramTest, StartsItsMainWindowRunsACommandAndClosesCleanly) {
  Program program;
  ASSERT_TRUE(program.Started());
  // Waits up to a minute for the process's main window.
  HWND window = WaitForMainWindowOf(program.Id(), 60000);
  ASSERT_NE(window, nullptr) << "the main window did not show within a minute";
  EXPECT_TRUE(ShowsTheTitle(window)) << TextOf(window);
  EXPECT_TRUE(RunByMessage(window, "FileExit"));
  // Exit through the message must end the process with exit code 0 within 30 seconds.
  EXPECT_EQ(program.WaitForEnd(30000), std::optional<DWORD>(0));
}

// Documents handed over, refused ones among them, are driven through the automation in
// handover_end_to_end_test.cpp: here no prompt service would answer their boxes.
TEST(ProgramTest, ASecondStartWithoutADocumentEndsAndLeavesTheFirstRunning) {
  Program first;
  ASSERT_TRUE(first.Started());
  HWND window = WaitForMainWindowOf(first.Id(), 60000);
  ASSERT_NE(window, nullptr);

  Program second;
  ASSERT_TRUE(second.Started());
  // A second start with no document ends by itself with code 0.
  EXPECT_EQ(second.WaitForEnd(30000), std::optional<DWORD>(0));
  // A wait of zero checks that the second process never showed a main window.
  EXPECT_EQ(WaitForMainWindowOf(second.Id(), 0), nullptr);
  // A wait of zero giving no code means the first is still running.
  EXPECT_EQ(first.WaitForEnd(0), std::nullopt);
  EXPECT_TRUE(ShowsTheTitle(window)) << TextOf(window);

  EXPECT_TRUE(RunByMessage(window, "FileExit"));
  EXPECT_EQ(first.WaitForEnd(30000), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace tessaroxa::designer

// The main window's creation and exit in a program folder of its own: the splash
// progress, the window procedures put on and taken off, dropped files, the clipboard
// chain, the settings file read into check marks and written back, the engraver
// linked last; installing a pack; the popups; the pack check at start.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/module_names_win.h"
#include "common/tests/temp_folder_win.h"
#include "controls/foundations_win.h"
#include "ctlpaint/paintvane.h"
#include "designer/first_run_win.h"
#include "designer/main_form_win.h"
#include "designer/profile_files_win.h"
#include "designer/run_options.h"
#include "designer/start_pack_win.h"
#include "designer/tray_notify_win.h"
#include "dialogs/tests/screenshot_win.h"
#include "framework/application_win.h"
#include "framework/dialogs_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"
#include "jobcompiler/system_params.h"
#include "jobcompiler/tests/recording_control.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::designer {
namespace {

using test_support::TempFolder;

// The whole file as bytes, so that saved settings can be compared byte for byte; a missing file
// gives an empty string.
std::string BytesOf(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The window's current procedure pointer; it changes when the form hooks a window and must return
// to its old value on exit.
LONG_PTR ProcedureOf(HWND window) { return GetWindowLongPtrW(window, GWLP_WNDPROC); }

// A program folder with the marker pack and the English pack, and a settings file.
class StartupFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    framework::InitializeFramework();
    controls::InitializeControls();
    // The pack folder must exist before the packs are copied into it.
    folder.Folder(L"Languages");
    CopyFileW(WideAscii(TESSAROXA_MARKER_PACK).c_str(), MarkerPack().c_str(), FALSE);
    CopyFileW((ProgramFolder() + L"Languages\\ENGLISH.INI").c_str(),
              (Languages() + L"ENGLISH.INI").c_str(), FALSE);
    // Texts from the marker pack show their keys rather than words, so the tests can match them
    // exactly.
    texts = LoadTextTables(IniPackSource(MarkerPack()));
    // Addresses are recorded instead of opened, so no browser starts.
    SetShellOpenService([this](const std::wstring& address) { opened.push_back(address); });
  }
  void TearDown() override {
    // The services are reset because they capture this fixture, which is destroyed after the test.
    SetShellOpenService(nullptr);
    framework::SetPromptService(nullptr);
    framework::SetDialogService(nullptr);
  }

  std::wstring Languages() const { return folder.path() + L"Languages\\"; }
  std::wstring MarkerPack() const { return Languages() + L"MARKER.INI"; }
  std::wstring Settings() const { return folder.path() + kRunOptionsFile; }
  void WriteSetting(const wchar_t* section, const wchar_t* key, const std::wstring& value) {
    IniSettingsStore(Settings()).Write(section, key, value);
  }
  // Gives no value when the key is absent, so an empty string means a value that was actually
  // written.
  std::optional<std::wstring> ReadSetting(const wchar_t* section, const wchar_t* key) {
    return IniSettingsStore(Settings()).Read(section, key);
  }

  TempFolder folder{L"tessaroxa_startup"};
  TextTables texts;
  std::vector<std::wstring> opened;
};

TEST_F(StartupFolderTest, CreationRunsInOrderAndExitUndoesIt) {
  // Writing any setting creates the settings file, so this start is not treated as the first one.
  WriteSetting(kGuiSection, L"FlatClient", L"0");
  WriteSetting(kGuiSection, L"AutoUnlockMoto", L"0");
  jobcompiler::test_support::RecordingControl engraver;
  std::vector<int> splash;
  TfrmMain form(nullptr);
  form.OnSplashProgress = [&](int index, const std::wstring&) { splash.push_back(index); };
  form.SetEngraverControl(&engraver);
  HWND app = framework::Application().Handle();
  const LONG_PTR appProcedure = ProcedureOf(app);
  // Taken before creation, so the check after destroy can prove each hooked procedure was put
  // back.
  const LONG_PTR frameProcedure = ProcedureOf(form.Handle());
  const LONG_PTR clientProcedure = ProcedureOf(form.ClientHandle());
  const UINT instanceMessage = RegisterWindowMessageW(L"tessaroxa startup test");

  form.FormCreate({folder.path(), MarkerPack(), texts, L"", instanceMessage});
  // Only these steps report progress to the splash, in this order; 5 and 9 do not appear.
  EXPECT_EQ(splash, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 10}));
  EXPECT_NE(ProcedureOf(app), appProcedure);
  EXPECT_NE(ProcedureOf(form.Handle()), frameProcedure);
  EXPECT_NE(ProcedureOf(form.ClientHandle()), clientProcedure);
  EXPECT_NE(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  EXPECT_EQ(GetClipboardViewer(), form.Handle());
  EXPECT_EQ(form.Text(), L"Tessaroxa 15.JW");
  EXPECT_NE(form.Wallpaper(), nullptr);  // the default background
  // The option and the dialog texts go to the engraver before it is linked; the link
  // comes last.
  using namespace jobcompiler;
  std::vector<std::int32_t> codes;
  for (const auto& set : engraver.calls) codes.push_back(set.Code);
  // The option and the dialog texts reach the engraver before the host window that links it.
  EXPECT_EQ(codes, (std::vector<std::int32_t>{spAutoUnlockMoto, spDialogTexts, spHostWindow}));
  ASSERT_FALSE(engraver.calls.empty());
  // The first call carries the AutoUnlockMoto value of 0 written above.
  EXPECT_EQ(engraver.calls.front().Raw, 0);
  // The last call hands over the main window's handle.
  EXPECT_EQ(engraver.calls.back().Raw, reinterpret_cast<std::intptr_t>(form.Handle()));

  form.Show();
  // The shown step runs once the window is visible; pumping lets its painting finish before the
  // screenshot.
  form.Steps().FormShown();
  framework::Application().ProcessMessages();
  // The client's grid with the default background in its middle.
  SetForegroundWindow(form.Handle());
  EXPECT_TRUE(dialogs::test_support::Screenshot(form.Handle(), TESSAROXA_STARTED_WINDOW_SHOT));
  // The client still fits its scroll bars to its documents: none, so no scroll bars.
  EXPECT_EQ(GetWindowLongPtrW(form.ClientHandle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);

  // The frame's procedure gives the edit commands their shortcuts and takes them away.
  SendMessageW(form.Handle(), WM_EDITSHORTCUTS, 0, 0);
  EXPECT_EQ(form.ActionByName("EditUndo")->ShortCut(), framework::scNone);
  SendMessageW(form.Handle(), WM_EDITSHORTCUTS, 1, 0);
  EXPECT_EQ(form.ActionByName("EditUndo")->ShortCut(), framework::scCtrl | 'Z');
  EXPECT_EQ(form.ActionByName("EditDelete")->ShortCut(), framework::TShortCut{VK_DELETE});
  // The client's procedure follows the flat option: unchecked, the client has its edge.
  EXPECT_FALSE(form.ActionByName("ViewFlat")->Checked());
  SendMessageW(form.ClientHandle(), WM_FLATCLIENT, 0, 0);
  EXPECT_NE(GetWindowLongPtrW(form.ClientHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  // Checking ViewFlat is what causes FlatClient to be saved as 1 when the form is destroyed.
  form.ActionByName("ViewFlat")->SetChecked(true);
  SendMessageW(form.ClientHandle(), WM_FLATCLIENT, 0, 0);
  EXPECT_EQ(GetWindowLongPtrW(form.ClientHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);

  // The first idle closes the splash; the steps run once.
  ASSERT_TRUE(framework::Application().OnIdle);
  bool done = true;
  // A second idle must not close the splash again or repeat the steps.
  framework::Application().OnIdle(done);
  framework::Application().OnIdle(done);
  EXPECT_EQ(splash.back(), kSplashClose);
  EXPECT_EQ(std::count(splash.begin(), splash.end(), kSplashClose), 1);

  // Destroying restores the three procedures, leaves the clipboard chain, drops the idle handler
  // and writes the settings back.
  form.FormDestroy();
  EXPECT_EQ(ProcedureOf(app), appProcedure);
  EXPECT_EQ(ProcedureOf(form.Handle()), frameProcedure);
  EXPECT_EQ(ProcedureOf(form.ClientHandle()), clientProcedure);
  EXPECT_NE(GetClipboardViewer(), form.Handle());
  EXPECT_FALSE(framework::Application().OnIdle);
  EXPECT_EQ(ReadSetting(kGuiSection, L"FlatClient"), L"1");
  EXPECT_EQ(ReadSetting(kGuiSection, L"AutoUnlockMoto"), L"0");
  // No pack was chosen, so the language setting is saved empty.
  EXPECT_EQ(ReadSetting(kCommonSection, L"LanguagePack"), L"");
  EXPECT_TRUE(opened.empty());  // the settings file existed: not the first start
}

TEST_F(StartupFolderTest, TheFirstStartOpensTheMakersPageOnceThenTheFileExists) {
  folder.Folder(L"Manufacturer");
  IniSettingsStore(folder.path() + L"Manufacturer\\Manufacturer.ini")
      .Write(kCommonSection, L"FirstGoWeb", L"www.maker.example");
  for (int start = 0; start < 2; ++start) {
    TfrmMain form(nullptr);
    form.LoadRunOptions(folder.path());
    // Saving writes the settings file, so the second pass is no longer a first start and opens
    // nothing.
    form.SaveRunOptions();
  }
  EXPECT_EQ(opened, std::vector<std::wstring>{L"http://www.maker.example"});
}

TEST_F(StartupFolderTest, OptionsSurviveTwoRestartsUnchanged) {
  // Every option away from its default, and a quality that is not the default.
  const RunOptions defaults;
  // Each option is written as the opposite of its default, so an option that failed to load would
  // show up.
  for (size_t i = 0; i < kBoolOptions.size(); ++i)
    WriteSetting(kGuiSection, std::wstring(kBoolOptions[i].key).c_str(),
                 defaults.checks[i] ? L"0" : L"1");
  // A quality of 5 is read as the HighQuality check.
  WriteSetting(kGuiSection, kDrawQualityKey, L"5");
  std::vector<std::string> files;
  for (int start = 0; start < 3; ++start) {
    TfrmMain form(nullptr);
    form.LoadRunOptions(folder.path());
    for (size_t i = 0; i < kBoolOptions.size(); ++i)
      EXPECT_NE(form.ActionByName(kBoolOptions[i].command)->Checked(), defaults.checks[i])
          << kBoolOptions[i].command << " at start " << start;
    EXPECT_TRUE(form.ActionByName("HighQuality")->Checked());
    form.SaveRunOptions();
    // Saved bytes after each of three starts; loading and saving again must produce identical
    // files.
    files.push_back(BytesOf(Settings()));
  }
  EXPECT_EQ(files[1], files[0]);
  EXPECT_EQ(files[2], files[0]);
  EXPECT_EQ(ReadSetting(kGuiSection, L"AutoUnlockMoto"), L"0");
}

TEST_F(StartupFolderTest, TheQualityAndTheDragOptionsSetCheckMarksAndTheModel) {
  struct Case {
    const wchar_t* written;
    std::string_view checked;
    std::uint32_t model;
    const wchar_t* saved;
  };
  // 9 is read as 6 and saved as 6; 2 selects Classic but saves 0; -3 becomes 0; text that is not a
  // number falls back to Normal (4).
  const Case cases[] = {
      {L"9", "HighQuality", 6, L"6"},     {L"2", "ClassicQuality", 2, L"0"},
      {L"-3", "ClassicQuality", 0, L"0"}, {L"3", "LowQuality", 3, L"3"},
      {L"4", "NormalQuality", 4, L"4"},   {L"abc", "NormalQuality", 4, L"4"},
  };
  // InternalDrag 0 and DragDropDisplay 1 clear InterDrag and check DragMode, and set the model's
  // two globals the same way.
  WriteSetting(kGuiSection, L"InternalDrag", L"0");
  WriteSetting(kGuiSection, L"DragDropDisplay", L"1");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.checked) << " from " << c.written);
    WriteSetting(kGuiSection, kDrawQualityKey, c.written);
    // A new form for each case, so each value is read from the file alone.
    TfrmMain form(nullptr);
    form.LoadRunOptions(folder.path());
    for (std::string_view quality :
         {"ClassicQuality", "LowQuality", "NormalQuality", "HighQuality"})
      EXPECT_EQ(form.ActionByName(quality)->Checked(), quality == c.checked) << quality;
    EXPECT_EQ(sealmodel::GDrawQuality, c.model);
    // Anti-aliasing is on only when the quality is above 2.
    EXPECT_EQ(sealmodel::GAntiAliased, c.model > 2);
    EXPECT_FALSE(form.ActionByName("InterDrag")->Checked());
    EXPECT_TRUE(form.ActionByName("DragMode")->Checked());
    EXPECT_FALSE(sealmodel::GInternalDrag);
    EXPECT_TRUE(sealmodel::GDragDropDisplay);
    form.SaveRunOptions();
    EXPECT_EQ(ReadSetting(kGuiSection, kDrawQualityKey), c.saved);
  }
}

// --- Installing a pack through the Language menu. ---

class InstallPackTest : public StartupFolderTest {
 protected:
  void SetUp() override {
    StartupFolderTest::SetUp();
    // A pack with nothing after its first two bytes, so it can never be complete.
    source.File(L"BROKEN.INI", "\xFF\xFE");
    CopyFileW((Languages() + L"ENGLISH.INI").c_str(), (source.path() + L"ENGLISH.INI").c_str(),
              FALSE);
    framework::SetDialogService([this](framework::TCommonDialog& dialog, HWND) {
      auto& open = static_cast<framework::TOpenDialog&>(dialog);
      titles.push_back(open.title);
      filters.push_back(open.filter);
      // With no choice the dialog returns false, as a cancel would.
      if (!choice) return false;
      open.fileName = *choice;
      open.files = {*choice};
      return true;
    });
    framework::SetPromptService([this](HWND, const std::wstring& text, const std::wstring&, UINT) {
      prompts.push_back(text);
      return IDOK;
    });
    form.ApplyLanguage(texts);
    form.Show();
    // The last argument makes the marker pack the saved choice, so it is in use before any
    // install.
    form.InitLanguages(folder.path(), MarkerPack(), texts, MarkerPack());
  }

  bool Install() {
    // WM_RUN_COMMAND returns 1 only when the command ran.
    return SendMessageW(form.Handle(), WM_RUN_COMMAND, FindCommand("GetLanguage")->id, 0) == 1;
  }
  std::vector<std::wstring> Packs() {
    std::vector<std::wstring> names;
    // Submenu 7 of the bar is the Language menu; items with no text are listed as separators.
    HMENU menu = GetSubMenu(form.MainMenu()->Handle(), 7);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t text[128] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
      names.push_back(text[0] ? text : L"-");
    }
    return names;
  }

  TempFolder source{L"tessaroxa_pack_source"};
  std::optional<std::wstring> choice;
  std::vector<std::wstring> titles, filters, prompts;
  TfrmMain form{nullptr};
};

TEST_F(InstallPackTest, APackInstalledTwiceIsCopiedUnderAFreeNameListedAndUsed) {
  const std::wstring english = PackName(IniPackSource(Languages() + L"ENGLISH.INI"));
  choice = source.path() + L"ENGLISH.INI";
  ASSERT_TRUE(Install());
  // The title shows the marker pack's key, as that pack is in use.
  EXPECT_EQ(titles, std::vector<std::wstring>{L"MAIN_FORM#108"});
  EXPECT_EQ(filters, std::vector<std::wstring>{L"Language Pack Files(*.ini)|*.ini"});
  // English is already installed, so the copy takes the next free name, ENGLISH1.INI, and becomes
  // the pack in use.
  EXPECT_NE(GetFileAttributesW((Languages() + L"ENGLISH1.INI").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(form.LanguageFile(), Languages() + L"ENGLISH1.INI");
  // The new pack's words replace the marker keys.
  EXPECT_NE(form.ActionByName("FileNew")->Caption(), L"MAIN_FORM#10");
  EXPECT_EQ(Packs(), (std::vector<std::wstring>{L"Auto select default language", L"-", english,
                                                L"MARKER", english, L"-",
                                                form.ActionByName("GetLanguage")->Caption()}));
  // The copy is the third pack in the list, id 2, and only its item is checked.
  EXPECT_TRUE(form.ActionById(LanguagePackCommandId(2))->Checked());
  EXPECT_FALSE(form.ActionById(LanguagePackCommandId(1))->Checked());
  EXPECT_TRUE(prompts.empty());
}

TEST_F(InstallPackTest, AnIncompletePackIsRefusedWithAWarningAndACancelDoesNothing) {
  const std::vector<std::wstring> before = Packs();
  choice = source.path() + L"BROKEN.INI";
  ASSERT_TRUE(Install());
  // An incomplete pack is refused with the pack's warning and is not copied in.
  EXPECT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#10"});
  EXPECT_EQ(GetFileAttributesW((Languages() + L"BROKEN.INI").c_str()), INVALID_FILE_ATTRIBUTES);
  choice.reset();
  // A cancelled dialog still counts as a command that ran but leaves the menu, the pack and the
  // boxes as they were.
  ASSERT_TRUE(Install());
  EXPECT_EQ(Packs(), before);
  EXPECT_EQ(form.LanguageFile(), MarkerPack());
  EXPECT_EQ(prompts.size(), 1u);
}

// --- The popups and the pack check at start. ---

TEST_F(StartupFolderTest, TheFivePopupsHoldTheirCommands) {
  TfrmMain form(nullptr);
  form.ApplyLanguage(texts);
  for (const PopupSpec& spec : PopupMenus()) {
    SCOPED_TRACE(std::string(spec.name));
    framework::TPopupMenu* popup = form.PopupMenu(spec.name);
    ASSERT_NE(popup, nullptr);
    // Each popup must hold exactly the items its spec lists, separators included.
    ASSERT_EQ(popup->Items()->Count(), static_cast<int>(spec.items.size()));
    for (size_t i = 0; i < spec.items.size(); ++i) {
      framework::TMenuItem* item = popup->Items()->Items(static_cast<int>(i));
      if (spec.items[i] == kSeparator)
        EXPECT_TRUE(item->IsLine());
      else
        EXPECT_EQ(item->Action(), form.ActionByName(spec.items[i]));
    }
  }
  // The notification icon's menu ends with leaving the program.
  framework::TPopupMenu* tray = form.PopupMenu("Pop5");
  // The tray menu ends with the item that shows FileExit's caption, entry 23.
  EXPECT_EQ(tray->Items()->Items(tray->Items()->Count() - 1)->Caption(), L"MAIN_FORM#23");
  // Only the popups named in the specs exist; Pop6 does not.
  EXPECT_EQ(form.PopupMenu("Pop6"), nullptr);
  // The notification icon offers it, with its two-line hint and title from the pack.
  ASSERT_NE(form.TrayNotify(), nullptr);
  EXPECT_EQ(form.TrayNotify()->PopupMenu(), tray);
  // The hint is entry 17 twice, joined by a carriage return.
  EXPECT_EQ(form.TrayNotify()->Hint(), L"ENGRAVER_STATUS#17\rENGRAVER_STATUS#17");
  EXPECT_EQ(form.TrayNotify()->InfoTitle(), L"ENGRAVER_STATUS#18");
  EXPECT_FALSE(form.TrayNotify()->Visible());
}

TEST_F(StartupFolderTest, WithNoCompletePackTheFixedMessageShowsTaskModal) {
  struct Prompt {
    std::wstring text, caption;
    UINT flags;
  };
  std::vector<Prompt> prompts;
  framework::SetPromptService(
      [&](HWND, const std::wstring& text, const std::wstring& caption, UINT flags) {
        prompts.push_back({text, caption, flags});
        return IDOK;
      });
  // With the marker and English packs installed, a complete pack is found and no box is shown.
  const std::optional<ResolvedPack> usable = StartupLanguagePack(InstalledPacks(folder.path()));
  ASSERT_TRUE(usable.has_value());
  EXPECT_TRUE(usable->complete);
  EXPECT_TRUE(prompts.empty());

  DeleteFileW(MarkerPack().c_str());
  DeleteFileW((Languages() + L"ENGLISH.INI").c_str());
  // A pack with the completion section but no value in it, so no installed pack is complete.
  folder.File(L"Languages\\ENGLISH.INI", "\xFF\xFE[LANG_COMPLETE]");
  EXPECT_FALSE(StartupLanguagePack(InstalledPacks(folder.path())).has_value());
  ASSERT_EQ(prompts.size(), 1u);
  // With no usable pack, the text and caption are fixed English rather than taken from a pack.
  EXPECT_EQ(prompts[0].text, L"The application GUI language package is invalid!");
  EXPECT_EQ(prompts[0].caption, L"Tessaroxa");
  // Task-modal, since no window exists yet to own the box.
  EXPECT_EQ(prompts[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR | MB_TASKMODAL));
}

}  // namespace
}  // namespace tessaroxa::designer

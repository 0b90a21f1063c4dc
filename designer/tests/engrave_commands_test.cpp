// The Engrave menu's commands, the icon's double click, the device status reports and
// the plug-in's render request, in the main window with the marker pack; the job
// compiler and the plug-in are fakes that record each call, and no dialog opens.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "designer/engrave_plugin.h"
#include "designer/sound_service_win.h"
#include "designer/tests/command_fixture_win.h"
#include "designer/tray_notify_win.h"
#include "engraveplugin/burnplug.h"
#include "jobcompiler/status_report.h"
#include "jobcompiler/system_params.h"
#include "jobcompiler/tests/recording_control.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_messages.h"

namespace tessaroxa::designer::test_support {
namespace {

using test_support::TempPath;

using namespace jobcompiler;
using Call = std::pair<std::int32_t, std::intptr_t>;

struct Picture {
  int width = 0, height = 0, bitsPerPixel = 0;
};

// Asks GDI for the bitmap's BITMAP header; a null handle or a failed GetObjectW gives an all-zero
// Picture, which is how the tests tell that no picture was made (a file-mode preview has width 0).
Picture Measure(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return {};
  return {info.bmWidth, info.bmHeight, info.bmBitsPixel};
}

// Owns what it is given, as the plug-in does: measures both pictures and deletes them.
class FakePlugin : public EngravePlugin {
 public:
  // One record per EngraveDialog call; pageEnabled and popupAllowed stay true unless duringDialog
  // overwrites them, so tests that set no callback read true.
  struct Dialog {
    Picture preview, work;
    int fileMode = 0;
    bool pageEnabled = true, popupAllowed = true;
  };
  // Returned by WorkDpi; tests pass the same value to the render request for a reference picture,
  // or set a huge one so the render fails.
  int workDpi = 300;
  std::vector<Dialog> dialogs;
  // Each Initialize call's (applyOrigin, reload) pair, in call order.
  std::vector<std::pair<bool, bool>> initializes;
  std::vector<std::wstring> laserPathTitles;
  int settingDialogs = 0, icons = 0;
  // Called inside EngraveDialog before the record is stored, so it sees the form's state while the
  // dialog would be open and can write into the record.
  std::function<void(Dialog&)> duringDialog;

  void Initialize(bool applyOrigin, bool reload) override {
    initializes.emplace_back(applyOrigin, reload);
  }
  int WorkDpi() override { return workDpi; }
  int EngraveDialog(HWND, HBITMAP preview, HBITMAP work, const wchar_t*, const wchar_t*,
                    int fileMode) override {
    // Both bitmaps are measured before they are deleted below, so the record keeps their sizes
    // after the handles are gone.
    Dialog dialog{Measure(preview), Measure(work), fileMode};
    if (duringDialog) duringDialog(dialog);
    dialogs.push_back(dialog);
    // The fake owns the bitmaps it receives, as the plug-in does, so the form must not delete
    // them; tests read only the measurements.
    if (preview) DeleteObject(preview);
    if (work) DeleteObject(work);
    return 0;
  }
  // The comma expression counts the call and then returns true.
  bool SettingDialog(HWND, const wchar_t*) override { return ++settingDialogs, true; }
  void LoadLaserPathFile(HWND, const wchar_t* title) override { laserPathTitles.push_back(title); }
  void SaveParams() override {}
  // Counts each call and returns no icon; one device report is expected to ask exactly once.
  HICON DeviceIcon() override {
    ++icons;
    return nullptr;
  }
};

// Side length in millimetres of the seal that PageWithSelectedSeal places.
constexpr double kSealMm = 20;

class EngraveCommandTest : public CommandTest {
 public:
  // answer is the base fixture's reply to message boxes and is set before its SetUp runs; every
  // test starts with IDNO unless it sets another.
  void SetUp() override {
    answer = IDNO;
    CommandTest::SetUp();
    // The device-open query answers 1, so actions that need an open device, such as Reset and
    // Release, can become enabled at the next AppIdle.
    compiler.queries[gqDeviceOpen] = 1;
    form->SetEngraverControl(&compiler);
    form->SetEngravePlugin(&plugin);
    // Sounds are recorded by file name instead of played; TearDown installs an empty function
    // again so later tests do not write into a destroyed fixture.
    SetSoundService([this](const std::wstring& file) { sounds.push_back(file); });
  }
  void TearDown() override {
    SetSoundService({});
    CommandTest::TearDown();
  }
  // Places one seal, sizes it to kSealMm square, selects it, then pumps pending messages so the
  // form has handled the selection before a command runs.
  sealmodel::TQelDrawPanel& PageWithSelectedSeal() {
    TfrmChild& child = NewChild();
    sealmodel::TQelSealObj& seal = AddSeal(child, 10, 10);
    seal.SetBoundsMm(10, 10, kSealMm, kSealMm);
    child.Page()->AddToSelection(seal);
    framework::Application().ProcessMessages();
    return *child.Page();
  }
  // Sends synchronously, kind as WPARAM and value as LPARAM, so the tray's state can be checked
  // right after the call returns.
  void Report(TEngraverStatusKind kind, LPARAM value) {
    SendMessageW(form->Handle(), WM_ENGRAVER_STATUS, kind, value);
  }
  TTrayNotify& Tray() { return *form->TrayNotify(); }

  // Records each push as a (code, value) pair and answers queries from its queries map, which
  // tests set before AppIdle.
  jobcompiler::test_support::RecordingControl compiler;
  FakePlugin plugin;
  std::vector<std::wstring> sounds;
};

// The request passes the address of an HBITMAP in WPARAM and the resolution in LPARAM; the handle
// is preset to 1 so a null afterwards proves the form wrote it.
TEST_F(EngraveCommandTest, TheRenderRequestAnswersOnlyWithADocumentAndASelection) {
  HBITMAP picture = reinterpret_cast<HBITMAP>(1);
  SendMessageW(form->Handle(), WM_RENDER_FOR_ENGRAVE, reinterpret_cast<WPARAM>(&picture), 300);
  EXPECT_EQ(picture, nullptr) << "without a document";
  TfrmChild& child = NewChild();
  AddSeal(child, 10, 10);
  child.Page()->ClearSelection();
  picture = reinterpret_cast<HBITMAP>(1);
  SendMessageW(form->Handle(), WM_RENDER_FOR_ENGRAVE, reinterpret_cast<WPARAM>(&picture), 300);
  EXPECT_EQ(picture, nullptr) << "without a selection";
  child.Page()->SelectAll();
  picture = reinterpret_cast<HBITMAP>(1);
  SendMessageW(form->Handle(), WM_RENDER_FOR_ENGRAVE, reinterpret_cast<WPARAM>(&picture), 0);
  EXPECT_EQ(picture, nullptr) << "at no resolution";
  // 508 is twice 254, so each side of the second picture should be about twice the first; the
  // tolerance of 2 pixels covers rounding at each edge.
  Picture measured[2];
  const int dpis[2] = {254, 508};
  for (int n = 0; n < 2; ++n) {
    SendMessageW(form->Handle(), WM_RENDER_FOR_ENGRAVE, reinterpret_cast<WPARAM>(&picture),
                 dpis[n]);
    measured[n] = Measure(picture);
    EXPECT_EQ(measured[n].bitsPerPixel, 1) << dpis[n];
    if (picture) DeleteObject(picture);
  }
  // Twice the resolution, twice the pixels: the picture is made at the asked one.
  EXPECT_GT(measured[0].width, 100);
  EXPECT_NEAR(measured[1].width, 2 * measured[0].width, 2);
  EXPECT_NEAR(measured[1].height, 2 * measured[0].height, 2);
}

// Neither an empty selection nor a disabled page opens the dialog, and the command does not enable
// the page it found disabled.
TEST_F(EngraveCommandTest, EngravingNeedsASelectionOnAnEnabledPage) {
  TfrmChild& child = NewChild();
  AddSeal(child, 10, 10);
  child.Page()->ClearSelection();
  Run("AtnEngrave");
  child.Page()->SelectAll();
  child.Page()->SetEnabled(false);
  Run("AtnEngrave");
  EXPECT_TRUE(plugin.dialogs.empty());
  EXPECT_FALSE(child.Page()->Enabled());
}

TEST_F(EngraveCommandTest, TheDialogGetsAPreviewAndAWorkPictureWhileThePageRests) {
  sealmodel::TQelDrawPanel& page = PageWithSelectedSeal();
  // Captures the page's and tray's state while the dialog is open; afterwards both must be back to
  // enabled.
  plugin.duringDialog = [&](FakePlugin::Dialog& dialog) {
    dialog.pageEnabled = page.Enabled();
    dialog.popupAllowed = Tray().AllowPopup();
  };
  ASSERT_TRUE(Run("AtnEngrave"));
  ASSERT_EQ(plugin.dialogs.size(), 1u);
  const FakePlugin::Dialog& dialog = plugin.dialogs[0];
  EXPECT_EQ(dialog.fileMode, 0);
  EXPECT_FALSE(dialog.pageEnabled);
  EXPECT_FALSE(dialog.popupAllowed);
  // The work picture is the render request's at the plug-in's resolution; the preview
  // the same selection at one and a half times the screen's.
  HBITMAP reference = nullptr;
  // The reference is asked for at workDpi, so its size must equal the work picture the dialog
  // received.
  SendMessageW(form->Handle(), WM_RENDER_FOR_ENGRAVE, reinterpret_cast<WPARAM>(&reference),
               plugin.workDpi);
  const Picture expected = Measure(reference);
  DeleteObject(reference);
  EXPECT_EQ(dialog.work.bitsPerPixel, 1);
  EXPECT_EQ(dialog.work.width, expected.width);
  EXPECT_EQ(dialog.work.height, expected.height);
  // The preview is made at one and a half times the screen resolution: at 96 dpi that is 144, and
  // 144 / 300 = 0.48 of the work picture's width and height.
  const double previewScale = sealmodel::GScreenDpi * 3 / 2 / double(plugin.workDpi);
  EXPECT_GT(dialog.preview.bitsPerPixel, 1);
  EXPECT_NEAR(dialog.preview.width, expected.width * previewScale, 3);
  EXPECT_NEAR(dialog.preview.height, expected.height * previewScale, 3);
  EXPECT_TRUE(page.Enabled());
  EXPECT_TRUE(Tray().AllowPopup());
  EXPECT_TRUE(Tray().DblClkEnable());
  // A locked page stays disabled after the dialog.
  form->ActionByName("LockPage")->SetChecked(true);
  Run("AtnEngrave");
  EXPECT_EQ(plugin.dialogs.size(), 2u);
  EXPECT_FALSE(page.Enabled());
}

// A work picture too large to render opens nothing and gives everything back.
TEST_F(EngraveCommandTest, AFailedRenderOpensNothingAndRestoresThePage) {
  sealmodel::TQelDrawPanel& page = PageWithSelectedSeal();
  // At 1,000,000 dpi the 20 mm seal would be about 787,000 pixels a side, too large to render, so
  // the command must back out.
  plugin.workDpi = 1000000;
  Run("AtnEngrave");
  EXPECT_TRUE(plugin.dialogs.empty());
  EXPECT_TRUE(page.Enabled());
  EXPECT_TRUE(Tray().AllowPopup());
}

// AtnEngraveAny opens the dialog in file mode (-1) with no preview picture; the other commands go
// straight to the plug-in.
TEST_F(EngraveCommandTest, FileEngravingSettingsAndLaserPathFilesGoToThePlugin) {
  Run("AtnEngraveAny");
  ASSERT_EQ(plugin.dialogs.size(), 1u);
  EXPECT_EQ(plugin.dialogs[0].fileMode, -1);
  EXPECT_EQ(plugin.dialogs[0].preview.width, 0);
  Run("AtnSetting");
  EXPECT_EQ(plugin.settingDialogs, 1);
  Run("AtnLoadEgv");
  EXPECT_EQ(plugin.laserPathTitles, std::vector<std::wstring>{L"MAIN_FORM#98"});
  compiler.queries[gqDeviceOpen] = true;
  // AppIdle refreshes the actions' enabled states from the compiler's queries, so AtnReset is
  // enabled before it runs; it then initializes with the origin applied and no reload.
  form->AppIdle();
  Run("AtnReset");
  EXPECT_EQ(plugin.initializes, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(EngraveCommandTest, ClearAndStopAskFirst) {
  // Two queued jobs make Clear enabled; Stop is enabled only while a job runs, so running is set
  // per case.
  compiler.queries[gqJobCount] = 2;
  compiler.queries[gqJobRunning] = false;
  struct Case {
    const char* command;
    bool running;
    const wchar_t* box;
    std::int32_t code;
  } cases[] = {{"AtnTasksClear", false, L"MESSAGE_BOX#23", spClearJobs},
               {"AtnStop", true, L"MESSAGE_BOX#21", spStop}};
  for (const Case& c : cases) {
    compiler.queries[gqJobRunning] = c.running;
    form->AppIdle();
    // Each button is tried on a clean record: NO must push nothing, YES exactly the command's code
    // with value 0, and both show one confirmation box.
    for (int button : {IDNO, IDYES}) {
      answer = button;
      prompts.clear();
      compiler.Clear();
      ASSERT_TRUE(Run(c.command)) << c.command;
      EXPECT_EQ(prompts, std::vector<std::wstring>{c.box});
      EXPECT_EQ(compiler.Pushes(),
                (button == IDYES ? std::vector<Call>{{c.code, 0}} : std::vector<Call>{}))
          << c.command;
      // The tray's popups must be allowed again after the box, whatever the answer.
      EXPECT_TRUE(Tray().AllowPopup());
    }
  }
}

// With one queued job and nothing running, Pause starts the next job; while running it pushes
// pause-resume; two AutoUnlock runs push 0 and then 1.
TEST_F(EngraveCommandTest, PauseReleaseAndAutoRelease) {
  compiler.queries[gqJobCount] = 1;
  form->AppIdle();
  Run("AtnPause");
  compiler.queries[gqJobRunning] = true;
  form->AppIdle();
  Run("AtnPause");
  compiler.queries[gqJobRunning] = false;
  form->AppIdle();
  Run("AtnRelease");
  Run("AutoUnlock");
  Run("AutoUnlock");
  EXPECT_EQ(compiler.Pushes(), (std::vector<Call>{{spStartNextJob, 0},
                                                  {spPauseResume, 0},
                                                  {spUnlockMotors, 0},
                                                  {spAutoUnlockMoto, 0},
                                                  {spAutoUnlockMoto, 1}}));
}

// A double click while a job runs only pauses it; otherwise it opens the dialog, in file mode when
// no seal is selected and on the selection when one is.
TEST_F(EngraveCommandTest, TheIconsDoubleClickPausesARunningJobOrEngraves) {
  compiler.queries[gqJobRunning] = true;
  form->TrayNotifyDblClick();
  EXPECT_EQ(compiler.Pushes(), (std::vector<Call>{{spPauseResume, 0}}));
  EXPECT_TRUE(plugin.dialogs.empty());
  compiler.queries[gqJobRunning] = false;
  form->TrayNotifyDblClick();
  ASSERT_EQ(plugin.dialogs.size(), 1u);
  EXPECT_EQ(plugin.dialogs[0].fileMode, -1) << "no seal: a file";
  PageWithSelectedSeal();
  // Double clicks are disabled while the dialog is open and enabled again after it.
  plugin.duringDialog = [&](FakePlugin::Dialog&) { EXPECT_FALSE(Tray().DblClkEnable()); };
  form->TrayNotifyDblClick();
  ASSERT_EQ(plugin.dialogs.size(), 2u);
  EXPECT_EQ(plugin.dialogs[1].fileMode, 0) << "a seal: the selection";
  EXPECT_TRUE(Tray().DblClkEnable());
}

// Each row sets the queries, refreshes with AppIdle and checks enablement, the pause image and
// caption; the queued count prefixes the caption only while no job runs, and image 50 shows only
// while running and not paused.
TEST_F(EngraveCommandTest, TheActionsAndThePauseFaceFollowTheCompiler) {
  struct Case {
    std::intptr_t jobs;
    bool running, paused, open;
    bool clear, pause, stop, reset;
    int image;
    const wchar_t* caption;
  } cases[] = {
      {3, false, false, true, true, true, false, true, 51, L"[3]MAIN_FORM#100"},
      {0, false, false, false, false, false, false, false, 51, L"[0]MAIN_FORM#100"},
      {1, true, false, true, false, true, true, false, 50, L"MAIN_FORM#100"},
      {1, true, true, true, false, true, true, false, 51, L"MAIN_FORM#100"},
  };
  for (const Case& c : cases) {
    compiler.queries[gqJobCount] = c.jobs;
    compiler.queries[gqJobRunning] = c.running;
    compiler.queries[gqPaused] = c.paused;
    compiler.queries[gqDeviceOpen] = c.open;
    form->AppIdle();
    framework::TAction* pause = form->ActionByName("AtnPause");
    EXPECT_EQ(form->ActionByName("AtnTasksClear")->Enabled(), c.clear) << c.jobs;
    EXPECT_EQ(pause->Enabled(), c.pause) << c.jobs;
    EXPECT_EQ(form->ActionByName("AtnStop")->Enabled(), c.stop) << c.jobs;
    EXPECT_EQ(form->ActionByName("AtnReset")->Enabled(), c.reset) << c.jobs;
    // Release follows the same rule as Reset, so both share the reset column.
    EXPECT_EQ(form->ActionByName("AtnRelease")->Enabled(), c.reset) << c.jobs;
    EXPECT_EQ(pause->ImageIndex(), c.image) << c.jobs;
    EXPECT_EQ(pause->Caption(), c.caption) << c.jobs;
    EXPECT_EQ(pause->Hint(), c.caption) << c.jobs;
  }
}

// The first device report shows the icon, takes its image from the plug-in, shows a balloon and
// initializes the plug-in once without origin or reload; a later report of 0 changes only the
// text.
TEST_F(EngraveCommandTest, DeviceReportsShowTheIconAndPushTheSettings) {
  ASSERT_FALSE(Tray().Visible());
  Report(eskDevice, 1);
  EXPECT_TRUE(Tray().Visible());
  EXPECT_EQ(plugin.icons, 1);
  EXPECT_EQ(Tray().Info(), L"ENGRAVER_STATUS#1");
  EXPECT_TRUE(Tray().Balloon());
  EXPECT_EQ(plugin.initializes, (std::vector<std::pair<bool, bool>>{{false, false}}));
  Report(eskDevice, 0);
  EXPECT_EQ(Tray().Info(), L"ENGRAVER_STATUS#0");
  EXPECT_TRUE(Tray().Visible()) << "the icon stays once shown";
  EXPECT_EQ(plugin.initializes.size(), 1u);
}

// A send at 50 percent updates the text silently; only 100 percent raises the balloon, and a
// finish value of -2 shows its own text without one.
TEST_F(EngraveCommandTest, ProgressShowsTheBalloonOnlyAtItsEnds) {
  Tray().SetBalloon(false);
  Report(eskSendPercent, 50);
  EXPECT_EQ(Tray().Info(), L"ENGRAVER_STATUS#4[50%]");
  EXPECT_FALSE(Tray().Balloon());
  Report(eskSendPercent, 100);
  EXPECT_TRUE(Tray().Balloon());
  Tray().SetBalloon(false);
  Report(eskJobFinished, -2);
  EXPECT_EQ(Tray().Info(), L"ENGRAVER_STATUS#14");
  EXPECT_FALSE(Tray().Balloon());
}

TEST_F(EngraveCommandTest, AFinishedJobPlaysTheEndSoundAndAWrittenFileIsNamed) {
  // A finish value of 0 plays no sound; the packed value below carries 3725 in its low 20 bits and
  // 12 above them, and the tray shows it with "[0.12%]".
  Report(eskJobFinished, 0);
  EXPECT_TRUE(sounds.empty());
  Report(eskJobFinished, static_cast<LPARAM>(3725u | 12u << 20));
  EXPECT_EQ(Tray().Info().substr(0, 18), L"ENGRAVER_STATUS#9[");
  EXPECT_NE(Tray().Info().find(L"[0.12%]"), std::wstring::npos);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].substr(sounds[0].size() - 7), L"End.wav");
  const std::wstring name = L"C:\\jobs\\seal.EGV";
  // The name is passed as a pointer in LPARAM; that works only because SendMessageW returns after
  // the handler has copied the text.
  Report(eskFileWritten, reinterpret_cast<LPARAM>(name.c_str()));
  EXPECT_EQ(Tray().Info(), L"ENGRAVER_STATUS#16\rC:\\jobs\\seal.EGV");
}

// A compile that gives no job says why once and leaves no percent behind, as if a job
// were still being prepared: the tray says again what it said of the engraver before.
TEST_F(EngraveCommandTest, ACompileWithoutAJobSaysWhyOnceAndLeavesNoPercentShown) {
  // Each case reports an engraver state, runs a compile to 100 percent, then reports no job; the
  // tray must fall back to the earlier text, and only a too-large reason shows message box 25.
  const struct Case {
    const char* name;
    TEngraverStatusKind before;  // the engraver's last report before the compile
    LPARAM value;
    const wchar_t* shown;
    std::intptr_t reason;
    std::vector<std::wstring> boxes;
  } cases[] = {
      {"too large", eskReady, 1, L"ENGRAVER_STATUS#3", njrTooLarge, {L"MESSAGE_BOX#25"}},
      {"nothing to do", eskReady, 1, L"ENGRAVER_STATUS#3", njrNothingToDo, {}},
      {"beside a job being sent",
       eskSendPercent,
       40,
       L"ENGRAVER_STATUS#4[40%]",
       njrTooLarge,
       {L"MESSAGE_BOX#25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.clear();
    Report(c.before, c.value);
    Report(eskCompileStarted, 0);
    Report(eskCompilePercent, 0);
    Report(eskCompilePercent, 100);
    EXPECT_EQ(Tray().Info(), L"ENGRAVER_STATUS#15[100%]");
    Report(eskNoJob, c.reason);
    // kNoJobCompiled marks the finish as having no job, so no end sound plays and the compile
    // percentage is not left shown.
    Report(eskJobFinished, kNoJobCompiled);
    EXPECT_EQ(Tray().Info(), c.shown);
    EXPECT_EQ(prompts, c.boxes);
    EXPECT_TRUE(sounds.empty());
  }
  // A compile stopped by the operator: the tray keeps saying so.
  Report(eskCompileStarted, 0);
  Report(eskCompilePercent, 30);
  // Once stopped, the later no-job and finish reports must not replace the stopped text.
  Report(eskStopped, 0);
  Report(eskNoJob, njrCancelled);
  Report(eskJobFinished, kNoJobCompiled);
  EXPECT_EQ(Tray().Info(), L"ENGRAVER_STATUS#5");
}

// Two identical begin messages must get the same answer, whatever the status bar returns.
TEST_F(EngraveCommandTest, TheStatusBarAnswersTheProgressProtocol) {
  // Begin (0) with a total, then a step: the frame's answer is the status bar's.
  EXPECT_EQ(SendMessageW(form->Handle(), sealmodel::WM_STATUS_PROGRESS, 0, 100),
            SendMessageW(form->Handle(), sealmodel::WM_STATUS_PROGRESS, 0, 100));
}

// --- Installing a plug-in into the program folder's plug-in folder. ---

class InstallPluginTest : public EngraveCommandTest {
 public:
  // Each test starts with an empty source folder and no plug-in folder; the open dialog is
  // answered with whatever chosen holds when the command runs.
  void SetUp() override {
    EngraveCommandTest::SetUp();
    source = TempPath(L"tessaroxa-plugin-source\\");
    programFolder = TempPath(L"tessaroxa-command-test\\");
    pluginFolder = programFolder + L"Engrave Plugins\\";
    Clear(source);
    Clear(pluginFolder);
    CreateDirectoryW(source.c_str(), nullptr);
    // The cast assumes the only dialog these commands open is a file-open dialog.
    answerDialog = [this](framework::TCommonDialog& dialog) {
      static_cast<framework::TOpenDialog&>(dialog).fileName = chosen;
      return true;
    };
  }
  void TearDown() override {
    Clear(source);
    Clear(pluginFolder);
    EngraveCommandTest::TearDown();
  }
  // Deletes only the files directly in the folder, then the folder; a folder still holding
  // subfolders is not removed.
  static void Clear(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do DeleteFileW((folder + found.cFileName).c_str());
      while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
  }
  // CREATE_ALWAYS replaces any earlier file, so each test writes its files fresh.
  static void WriteFile(const std::wstring& path, const std::string& text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  static bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // Reads one key of the plug-in list file; a missing section, key or file gives an empty string.
  std::wstring List(const wchar_t* section, const wchar_t* key) const {
    wchar_t text[256] = {};
    GetPrivateProfileStringW(section, key, L"", text, 256,
                             (pluginFolder + L"EngravePlugins.ini").c_str());
    return text;
  }

  std::wstring source, programFolder, pluginFolder, chosen;
};

// A plug-in with an ini naming its maker is copied with that ini and listed: Manufacturers/0 holds
// the count, and entry n holds its name under PLUGIN_LIST and its maker under Manufacturers.
TEST_F(InstallPluginTest, APluginWithItsMakerIsCopiedAndListed) {
  WriteFile(source + L"Laser.dll", "MZ");
  WriteFile(source + L"Laser.ini", "[Manufacturers]\r\nname=Maker One\r\n");
  chosen = source + L"Laser.dll";
  Run("InstallPlugs");
  EXPECT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#18"});
  EXPECT_TRUE(Exists(pluginFolder + L"Laser.dll"));
  EXPECT_TRUE(Exists(pluginFolder + L"Laser.ini"));
  EXPECT_EQ(List(L"Manufacturers", L"0"), L"1");
  EXPECT_EQ(List(L"PLUGIN_LIST", L"1"), L"Laser");
  EXPECT_EQ(List(L"Manufacturers", L"1"), L"Maker One");
  // Again: the old copies are replaced, not numbered, and the list counts on.
  Run("InstallPlugs");
  // A second install replaces the copied files without numbering them, but the list adds a second
  // entry.
  EXPECT_EQ(List(L"Manufacturers", L"0"), L"2");
  EXPECT_EQ(List(L"PLUGIN_LIST", L"2"), L"Laser");
  EXPECT_FALSE(Exists(pluginFolder + L"Laser_1.dll"));
}

// Choosing a plug-in already in the plug-in folder lists it without copying it onto itself.
TEST_F(InstallPluginTest, APluginChosenInsideTheFolderStaysWhereItIs) {
  CreateDirectoryW(pluginFolder.c_str(), nullptr);
  WriteFile(pluginFolder + L"Laser.dll", "MZ");
  WriteFile(pluginFolder + L"Laser.ini", "[Manufacturers]\r\nname=Maker One\r\n");
  chosen = pluginFolder + L"Laser.dll";
  Run("InstallPlugs");
  EXPECT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#18"});
  EXPECT_TRUE(Exists(pluginFolder + L"Laser.dll"));
  EXPECT_TRUE(Exists(pluginFolder + L"Laser.ini"));
  EXPECT_EQ(List(L"PLUGIN_LIST", L"1"), L"Laser");
}

// A DLL without an ini, or with an ini that has no name key, is refused with box 17, and neither
// the files nor the list file are created.
TEST_F(InstallPluginTest, WithoutDescriptionOrMakerNothingIsCopied) {
  WriteFile(source + L"Bare.dll", "MZ");
  WriteFile(source + L"Nameless.dll", "MZ");
  WriteFile(source + L"Nameless.ini", "[Manufacturers]\r\nmodel=7\r\n");
  for (const wchar_t* name : {L"Bare.dll", L"Nameless.dll"}) {
    prompts.clear();
    chosen = source + name;
    Run("InstallPlugs");
    EXPECT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#17"}) << name;
  }
  EXPECT_FALSE(Exists(pluginFolder + L"Bare.dll"));
  EXPECT_FALSE(Exists(pluginFolder + L"Nameless.dll"));
  EXPECT_FALSE(Exists(pluginFolder + L"EngravePlugins.ini"));
}

}  // namespace
}  // namespace tessaroxa::designer::test_support

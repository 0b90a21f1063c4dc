// The hardware settings dialog through its export: once from Burnplug.dll with a
// language pack of marker texts, so that its controls are found by their text, and
// once linked into this program, where the plug-in's record can be looked at.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engraveplugin/burnplug.h"
#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/plugin_state_win.h"
#include "engraveplugin/tests/dialog_fixture_win.h"
#include "framework/module_win.h"
#include "jobcompiler/cmdforge.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace test_support;
using ExportFunction = bool(WINAPI*)(HWND, const wchar_t*);

class SettingsDialogExportTest : public testing::Test {
 protected:
  void SetUp() override {
    framework::InitializeFramework();
    RemoveSettingsFile();
    owner = CreateOwnerWindow();
    ASSERT_NE(owner, nullptr);
    pack = TestFileName(L"marker-pack", L".ini");
    ASSERT_TRUE(WriteText(pack, MarkerPack(L"ENGRAVER_INI", 46)));
  }
  void TearDown() override {
    DestroyWindow(owner);
    DeleteFileW(pack.c_str());
    RemoveSettingsFile();
  }

  // A step that clicks the control showing `text`.
  static DialogDriver::Step ClickOn(const std::wstring& text, bool tick = false) {
    return [text, tick](HWND dialog) {
      const HWND control = FindWindowByText(dialog, text);
      if (control == nullptr) return false;
      if (tick) {
        SendMessageW(control, BM_CLICK, 0, 0);
      } else {
        ClickWindow(control);
      }
      return true;
    };
  }

  HWND owner = nullptr;
  std::wstring pack;
};

TEST_F(SettingsDialogExportTest, FromTheLibraryApplyThenCancelAnswersTrue) {
  const HMODULE library = LoadLibraryW((TestFolder() + L"Burnplug.dll").c_str());
  ASSERT_NE(library, nullptr);
  const auto show = reinterpret_cast<ExportFunction>(
      reinterpret_cast<void*>(GetProcAddress(library, "CreateEgvSettingDlg")));
  ASSERT_NE(show, nullptr);

  std::wstring caption, anti_disturb, message;
  {
    DialogDriver driver(owner, {
                                   [&](HWND dialog) {
                                     caption = WindowText(dialog);
                                     anti_disturb = WindowText(
                                         FindWindowByText(dialog, L"ENGRAVER_INI#44"));
                                     message = WindowText(
                                         FindWindowByText(dialog, L"MESSAGE_BOX#-1"));
                                     return true;
                                   },
                                   ClickOn(L"ENGRAVER_INI#17", true),  // vertical head
                                   ClickOn(L"ENGRAVER_INI#41"),        // apply
                                   ClickOn(L"ENGRAVER_INI#43"),        // cancel
                               });
    EXPECT_TRUE(show(owner, pack.c_str()));
    EXPECT_TRUE(driver.AllStepsDone());
    EXPECT_FALSE(driver.TimedOut());
  }
  EXPECT_EQ(caption, L"ENGRAVER_INI#0");
  EXPECT_EQ(anti_disturb, L"ENGRAVER_INI#44");
  EXPECT_EQ(message, L"");  // the message text is no control's caption
  TEngraverSettings stored;
  LoadEngraverSettings(IniSettingsSource(SettingsFileName()), stored);
  EXPECT_TRUE(stored.VertLaserHead);
  EXPECT_EQ(stored.SystemDPI, 1000);

  // Cancel alone answers false and writes nothing more.
  RemoveSettingsFile();
  {
    DialogDriver driver(owner, {ClickOn(L"ENGRAVER_INI#43")});
    EXPECT_FALSE(show(owner, pack.c_str()));
    EXPECT_TRUE(driver.AllStepsDone());
  }
  EXPECT_FALSE(FileExistsForTest(SettingsFileName()));
  // The owner is enabled again.
  EXPECT_TRUE(IsWindowEnabled(owner));
  // The library stays loaded: its hidden windows live until the process ends.
}

// Opened before anything loaded the record, closing gave the compiler an empty record's
// step, speed and resolution: the export loads the record first.
TEST_F(SettingsDialogExportTest, TheExportLoadsTheRecordBeforeTheDialogOpens) {
  ASSERT_TRUE(WriteText(SettingsFileName(),
                        L"[HardSetting]\r\nSystemDPI=600\r\n[DeviceOptions]\r\nSteps=3\r\n"));
  ASSERT_FALSE(Plugin().Loaded());
  {
    DialogDriver driver(owner, {ClickOn(L"ENGRAVER_INI#43")});
    EXPECT_FALSE(CreateEgvSettingDlg(owner, pack.c_str()));
    EXPECT_TRUE(driver.AllStepsDone());
  }
  EXPECT_TRUE(Plugin().Loaded());
  EXPECT_EQ(Plugin().Settings().SystemDPI, 600);
  EXPECT_EQ(Plugin().Settings().Steps, 3);
  FinalizeCmdforge();
}

}  // namespace
}  // namespace tessaroxa::engraveplugin

// What an engrave command gives back when things change under it: the page of a
// document that lost the focus while the plug-in's dialog ran, and a plug-in whose copy
// into the program folder fails.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "designer/engrave_plugin.h"
#include "designer/tests/command_fixture_win.h"
#include "designer/tray_notify_win.h"
#include "sealmodel/draw_panel_win.h"

namespace tessaroxa::designer::testing {
namespace {

// Takes the two pictures over, as the plug-in does, and runs what the test asks for
// while its dialog would be open.
class OwningPlugin : public EngravePlugin {
 public:
  std::function<void()> duringDialog;
  int dialogs = 0;

  void Initialize(bool, bool) override {}
  int WorkDpi() override { return 300; }
  int EngraveDialog(HWND, HBITMAP preview, HBITMAP work, const wchar_t*, const wchar_t*,
                    int) override {
    ++dialogs;
    if (duringDialog) duringDialog();
    if (preview) DeleteObject(preview);
    if (work) DeleteObject(work);
    return 0;
  }
  bool SettingDialog(HWND, const wchar_t*) override { return true; }
  void LoadLaserPathFile(HWND, const wchar_t*) override {}
  HICON DeviceIcon() override { return nullptr; }
};

class EngraveRestoreTest : public CommandTest {
 public:
  void SetUp() override {
    CommandTest::SetUp();
    form->SetEngravePlugin(&plugin);
  }
  // A file where the plug-in folder would be: nothing can be copied into it.
  std::wstring FolderName() const override { return L"tessaroxa-engrave-restore-test"; }
  void PrepareFolder() override {
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateFileAt(folder + L"Engrave Plugins", "not a folder");
  }
  static void CreateFileAt(const std::wstring& path, const std::string& text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }

  OwningPlugin plugin;
};

TEST_F(EngraveRestoreTest, APageThatLostTheFocusDuringTheDialogIsEnabledAgain) {
  TfrmChild& first = NewChild();
  sealmodel::TQelSealObj& seal = AddSeal(first, 10, 10);
  first.Page()->AddToSelection(seal);
  framework::Application().ProcessMessages();
  plugin.duringDialog = [this] { NewChild(); };
  ASSERT_TRUE(Run("AtnEngrave"));
  ASSERT_EQ(plugin.dialogs, 1);
  ASSERT_NE(form->ActiveDocument(), &first);
  EXPECT_TRUE(first.Page()->Enabled());
}

// A double click on the icon while an engraving dialog is open opens no second one,
// whose closing would give the icon's menu back while the first still runs.
TEST_F(EngraveRestoreTest, TheIconsDoubleClickOpensNoDialogInsideAnother) {
  bool popupAfterDoubleClick = true;
  plugin.duringDialog = [&] {
    if (plugin.dialogs > 1) return;
    form->TrayNotifyDblClick();
    popupAfterDoubleClick = form->TrayNotify()->AllowPopup();
  };
  ASSERT_TRUE(Run("AtnEngraveAny"));
  EXPECT_EQ(plugin.dialogs, 1);
  EXPECT_FALSE(popupAfterDoubleClick);
  EXPECT_TRUE(form->TrayNotify()->AllowPopup());
  EXPECT_TRUE(form->TrayNotify()->DblClkEnable());
}

TEST_F(EngraveRestoreTest, APluginThatCannotBeCopiedIsNeitherListedNorReportedInstalled) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring source = std::wstring(temp) + L"tessaroxa-restore-plugin-source\\";
  CreateDirectoryW(source.c_str(), nullptr);
  CreateFileAt(source + L"Laser.dll", "MZ");
  CreateFileAt(source + L"Laser.ini", "[Manufacturers]\r\nname=Maker One\r\n");
  answerDialog = [&](framework::TCommonDialog& dialog) {
    static_cast<framework::TOpenDialog&>(dialog).fileName = source + L"Laser.dll";
    return true;
  };
  Run("InstallPlugs");
  EXPECT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#12"});
  DeleteFileW((source + L"Laser.dll").c_str());
  DeleteFileW((source + L"Laser.ini").c_str());
  RemoveDirectoryW(source.c_str());
}

}  // namespace
}  // namespace tessaroxa::designer::testing

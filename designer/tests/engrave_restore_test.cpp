// What an engrave command gives back when things change under it: the page of a
// document that lost the focus while the plug-in's dialog ran, and a plug-in whose copy
// into the program folder fails, fresh or over an installed one.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "designer/engrave_plugin.h"
#include "designer/tests/command_fixture_win.h"
#include "designer/tray_notify_win.h"
#include "sealmodel/draw_panel_win.h"

namespace tessaroxa::designer::test_support {
namespace {

using test_support::TempPath;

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
  void SaveParams() override {}
  HICON DeviceIcon() override { return nullptr; }
};

// A file held open without sharing: nothing can read it to copy it.
class HeldFile {
 public:
  explicit HeldFile(const std::wstring& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~HeldFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

class EngraveRestoreTest : public CommandTest {
 public:
  void SetUp() override {
    CommandTest::SetUp();
    form->SetEngravePlugin(&plugin);
    source = TempPath(L"tessaroxa-restore-plugin-source\\");
    CreateDirectoryW(source.c_str(), nullptr);
    answerDialog = [this](framework::TCommonDialog& dialog) {
      static_cast<framework::TOpenDialog&>(dialog).fileName = source + L"Laser.dll";
      return true;
    };
  }
  void TearDown() override {
    for (const std::wstring& dir : {source, Plugins()}) Clear(dir);
    CommandTest::TearDown();
  }
  std::wstring FolderName() const override { return L"tessaroxa-engrave-restore-test"; }
  void PrepareFolder() override {
    CreateDirectoryW(folder.c_str(), nullptr);
    Clear(folder + L"Engrave Plugins\\");
  }
  std::wstring Plugins() const { return folder + L"Engrave Plugins\\"; }
  static void Clear(const std::wstring& dir) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((dir + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do DeleteFileW((dir + found.cFileName).c_str());
      while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(dir.c_str());
  }
  static void CreateFileAt(const std::wstring& path, const std::string& text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  static std::string ReadFileAt(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    char text[256] = {};
    DWORD read = 0;
    ReadFile(file, text, sizeof(text) - 1, &read, nullptr);
    CloseHandle(file);
    return std::string(text, read);
  }
  void WritePlugin(const std::string& library, const std::string& maker) {
    CreateFileAt(source + L"Laser.dll", library);
    CreateFileAt(source + L"Laser.ini", "[Manufacturers]\r\nname=" + maker + "\r\n");
  }
  std::wstring Listed(const wchar_t* section, const wchar_t* key) const {
    wchar_t text[256] = {};
    GetPrivateProfileStringW(section, key, L"", text, 256,
                             (Plugins() + L"EngravePlugins.ini").c_str());
    return text;
  }
  // The one box of a failed install: the file that could not be written, and why.
  void ExpectOneWriteFailureBox() {
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].find(L"MESSAGE_BOX#12"), std::wstring::npos) << prompts[0];
    EXPECT_NE(prompts[0].find(Plugins()), std::wstring::npos) << prompts[0];
  }

  OwningPlugin plugin;
  std::wstring source;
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

// The plug-in folder can take files and its list can be written; only the library
// cannot be read.
TEST_F(EngraveRestoreTest, APluginThatCannotBeCopiedIsNeitherListedNorReportedInstalled) {
  WritePlugin("MZ new", "Maker One");
  HeldFile held(source + L"Laser.dll");
  ASSERT_TRUE(held.Held());
  ASSERT_TRUE(Run("InstallPlugs"));
  ExpectOneWriteFailureBox();
  EXPECT_EQ(Listed(L"Manufacturers", L"0"), L"");
  EXPECT_EQ(Listed(L"PLUGIN_LIST", L"1"), L"");
  EXPECT_EQ(ReadFileAt(Plugins() + L"Laser.ini"), "<missing>");
  EXPECT_EQ(ReadFileAt(Plugins() + L"Laser.dll"), "<missing>");
}

TEST_F(EngraveRestoreTest, AFailedInstallOverAnInstalledPluginLeavesItWorkingAndListed) {
  WritePlugin("MZ old", "Maker One");
  ASSERT_TRUE(Run("InstallPlugs"));
  ASSERT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#18"});
  prompts.clear();
  WritePlugin("MZ new", "Maker Two");
  {
    HeldFile held(source + L"Laser.dll");
    ASSERT_TRUE(held.Held());
    ASSERT_TRUE(Run("InstallPlugs"));
  }
  ExpectOneWriteFailureBox();
  EXPECT_EQ(ReadFileAt(Plugins() + L"Laser.dll"), "MZ old");
  EXPECT_NE(ReadFileAt(Plugins() + L"Laser.ini").find("Maker One"), std::string::npos);
  EXPECT_EQ(Listed(L"Manufacturers", L"0"), L"1");
  EXPECT_EQ(Listed(L"PLUGIN_LIST", L"1"), L"Laser");
  // Nothing half-copied is left beside it.
  int files = 0;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((Plugins() + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do files += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
    while (FindNextFileW(search, &found));
    FindClose(search);
  }
  EXPECT_EQ(files, 3);  // the library, its description and the list

  // Once the copy works, the new pair replaces the old one.
  prompts.clear();
  ASSERT_TRUE(Run("InstallPlugs"));
  EXPECT_EQ(prompts, std::vector<std::wstring>{L"MESSAGE_BOX#18"});
  EXPECT_EQ(ReadFileAt(Plugins() + L"Laser.dll"), "MZ new");
  EXPECT_NE(ReadFileAt(Plugins() + L"Laser.ini").find("Maker Two"), std::string::npos);
}

}  // namespace
}  // namespace tessaroxa::designer::test_support

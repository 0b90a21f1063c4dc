// The main window with the English pack in a fresh program folder, for the Tools,
// Window, Help, library and drawing-tool commands: the dialogs library's dialogs and
// the shell answered and recorded, the preset templates copied in when a test asks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/module_names_win.h"
#include "designer/profile_files_win.h"
#include "designer/tests/command_fixture_win.h"
#include "designer/tool_services_win.h"

namespace tessaroxa::designer::test_support {

struct AskedToolDialog {
  std::string kind;  // "export", "office", "help", "about", "shell"
  DWORD options = 0;
  int topic = -1;
  std::wstring text;
};

class ToolTest : public CommandTest {
 public:
  std::wstring PackFile() const override {
    return ProgramFolder() + L"Languages\\ENGLISH.INI";
  }
  std::wstring FolderName() const override { return L"tessaroxa-tool-test"; }
  void PrepareFolder() override {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder), ignored);
    std::filesystem::create_directories(std::filesystem::path(folder));
  }

  void SetUp() override {
    CommandTest::SetUp();
    ToolDialogService service;
    const auto optionsDialog = [this](const char* kind) {
      return [this, kind](HWND, DWORD* options, int*, const wchar_t*) {
        asked.push_back({kind, *options, -1, L""});
        return answerOptions ? answerOptions(*options) : false;
      };
    };
    service.createExport = optionsDialog("export");
    service.createOffice = optionsDialog("office");
    service.createHelp = [this](HWND, HICON, WORD topic, const wchar_t* caption, const wchar_t*) {
      asked.push_back({"help", 0, topic, caption});
    };
    service.createAbout = [this](HWND, const wchar_t* version, const wchar_t*) {
      asked.push_back({"about", 0, -1, version});
    };
    service.shellExecute = [this](const wchar_t* address) {
      asked.push_back({"shell", 0, -1, address});
    };
    SetToolDialogService(service);
  }
  void TearDown() override {
    SetToolDialogService({});
    CommandTest::TearDown();
  }

  // The preset templates the build wrote beside the test program.
  void CopyTemplates() {
    std::filesystem::copy(std::filesystem::path(ProgramFolder() + L"Templates"),
                          std::filesystem::path(folder + L"Templates"),
                          std::filesystem::copy_options::recursive);
  }
  std::wstring TemplateFile(int index) const {
    const auto& names = texts.Table(TextTable::kSysTemplates);
    return folder + L"Templates\\" + names[24] + L"\\" + names[static_cast<size_t>(index)] +
           L".YZL";
  }

  std::vector<AskedToolDialog> asked;
  // Answers the export and office dialogs: changes the word, returns OK or Cancel.
  std::function<bool(DWORD& options)> answerOptions;
};

}  // namespace tessaroxa::designer::test_support

// The main window with the marker pack, in-process, for tests that run its commands by
// id: prompts, dialogs, the cursor and its clip answered by the tests.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "controls/foundations_win.h"
#include "designer/child_form_win.h"
#include "designer/command_table.h"
#include "designer/main_form_win.h"
#include "designer/profile_files_win.h"
#include "designer/tests/main_window_env_win.h"
#include "framework/application_win.h"
#include "framework/dialogs_win.h"
#include "framework/module_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::designer::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

class CommandTest : public MainWindowTest {
 public:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
    framework::SetDialogService([this](framework::TCommonDialog& dialog, HWND) {
      dialogs.push_back(dialog.Kind());
      return answerDialog ? answerDialog(dialog) : false;
    });
  }

  // The window's program folder under the temporary folder, made before it starts.
  virtual std::wstring FolderName() const { return L"tessaroxa-command-test"; }
  virtual void PrepareFolder() { CreateDirectoryW(folder.c_str(), nullptr); }
  void StartLanguage() override {
    folder = TempPath(FolderName() + L"\\");
    PrepareFolder();
    form->InitLanguages(folder, PackFile(), texts, L"");
  }

  // Through the window's private command message, as another part of the program runs
  // a command; true when it ran.
  bool Run(std::string_view name) {
    const CommandSpec* command = FindCommand(name);
    EXPECT_NE(command, nullptr) << name;
    if (command == nullptr) return false;
    const bool ran = SendMessageW(form->Handle(), WM_RUN_COMMAND, command->id, 0) != 0;
    framework::Application().ProcessMessages();
    return ran;
  }
  bool IsChecked(std::string_view name) const { return form->ActionByName(name)->Checked(); }

  // The seal records the page's document would hold, in page order, once the seals
  // have drawn (drawing settles state their records carry).
  static std::vector<Bytes> Records(TfrmChild& child) {
    framework::Application().ProcessMessages();
    return sealmodel::PageRecords(child.Page()->Description());
  }

  std::wstring folder;  // the window's program folder
  std::vector<framework::TDialogKind> dialogs;
  std::function<bool(framework::TCommonDialog&)> answerDialog;
};

}  // namespace tessaroxa::designer::test_support

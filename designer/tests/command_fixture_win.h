// The main window with the marker pack, in-process, for tests that run its commands by
// id: prompts, dialogs, the cursor and its clip answered by the tests.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/foundations_win.h"
#include "designer/child_form_win.h"
#include "designer/command_table.h"
#include "designer/main_form_win.h"
#include "designer/profile_files_win.h"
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

namespace tessaroxa::designer::testing {

class CommandTest : public ::testing::Test {
 public:
  void SetUp() override {
    framework::InitializeFramework();
    controls::InitializeControls();
    ASSERT_TRUE(sealmodel::InitializeSealModel());
    framework::SetCursorService({[this] { return cursor; }, [this](POINT p) { cursor = p; }});
    framework::SetCursorClipService([](const RECT*) {});
    framework::SetPromptService([this](HWND, const std::wstring& text, const std::wstring&, UINT) {
      prompts.push_back(text);
      return IDCANCEL;
    });
    framework::SetDialogService([this](framework::TCommonDialog& dialog, HWND) {
      dialogs.push_back(dialog.Kind());
      return answerDialog ? answerDialog(dialog) : false;
    });
    framework::SetPrinterListService(
        {[] { return std::vector<std::wstring>{}; }, [] { return std::wstring{}; }});
    texts = LoadTextTables(IniPackSource(PackFile()));
    const auto& boxes = texts.Table(TextTable::kMessageBox);
    for (size_t n = 0; n < boxes.size(); ++n)
      sealmodel::SetUnitText(sealmodel::kMessageBoxSection, static_cast<int>(n), boxes[n]);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder = std::wstring(temp) + FolderName() + L"\\";
    PrepareFolder();
    form = new TfrmMain(nullptr);
    form->SetBounds(0, 0, 1000, 720);
    form->InitLanguages(folder, PackFile(), texts, L"");
    form->Show();
    ASSERT_NE(form->Handle(), nullptr) << "no display: window tests need one (Xvfb)";
    framework::Application().ProcessMessages();
  }
  void TearDown() override {
    delete form;
    framework::Application().ProcessMessages();
    framework::SetCursorService({});
    framework::SetCursorClipService({});
    framework::SetPromptService({});
    framework::SetDialogService({});
    framework::SetPrinterListService({});
    sealmodel::ClearUnitTexts();
    sealmodel::FinalizeSealModel();
  }

  // The pack the window starts with, and its program folder under the temporary folder.
  virtual std::wstring PackFile() const { return WideAscii(TESSAROXA_MARKER_PACK); }
  virtual std::wstring FolderName() const { return L"tessaroxa-command-test"; }
  virtual void PrepareFolder() { CreateDirectoryW(folder.c_str(), nullptr); }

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

  TfrmChild& NewChild() {
    TfrmChild* child = form->NewDocument(false);
    EXPECT_NE(child, nullptr);
    framework::Application().ProcessMessages();
    return *child;
  }
  static sealmodel::TQelSealObj& AddSeal(TfrmChild& child, double left, double top,
                                         int kind = geometry::ekEllipse) {
    sealmodel::TQelDrawPanel* page = child.Page();
    auto* seal = new sealmodel::TQelSealObj(page);
    seal->NewElement(kind);
    seal->SetBoundsMm(left, top, 20, 20);
    page->AddSeal(*seal);
    return *seal;
  }
  // The seal records the page's document would hold, in page order, once the seals
  // have drawn (drawing settles state their records carry).
  static std::vector<Bytes> Records(TfrmChild& child) {
    framework::Application().ProcessMessages();
    return sealmodel::PageRecords(child.Page()->Description());
  }

  TextTables texts;
  std::wstring folder;  // the window's program folder
  TfrmMain* form = nullptr;
  POINT cursor{};
  std::vector<std::wstring> prompts;
  std::vector<framework::TDialogKind> dialogs;
  std::function<bool(framework::TCommonDialog&)> answerDialog;
};

}  // namespace tessaroxa::designer::testing

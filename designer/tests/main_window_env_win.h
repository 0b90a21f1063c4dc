// What the designer's window tests set up around the windows they make: the framework,
// the controls and the seal model started; the cursor and its clip kept in the test;
// boxes answered without a person, their texts recorded; and, for the main window, no
// printers, the pack's texts (its MESSAGE_BOX lines given to the seal model) and a
// TfrmMain shown. TearDown undoes it in reverse, after the fixture's own windows went.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "controls/foundations_win.h"
#include "controls/paintvane_bitmap_win.h"
#include "controls/status_bar_win.h"
#include "designer/child_form_win.h"
#include "designer/main_form_win.h"
#include "designer/profile_files_win.h"
#include "framework/application_win.h"
#include "framework/dialogs_win.h"
#include "framework/module_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "framework/tests/prompt_answers_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::designer::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

// A press and release on the icon beside a pane of the status bar's shown layout, as a
// user clicks it; false when the pane has no icon to click.
inline bool ClickStatusPane(controls::TQelUnicodeStatusBar& bar, controls::TStatusPane pane) {
  static const HBITMAP icons = controls::LoadPaintvaneBitmap(L"STATUSBAR_ICONS");
  const RECT r = bar.PaneRect(pane);
  const int y = (r.top + r.bottom) / 2;
  for (int x = std::max(0, static_cast<int>(r.left) - bar.Height()); x < r.right; ++x) {
    if (!PtInIcon(bar.Height(), r.left, r.top, r.right, r.bottom, icons, x, y)) continue;
    const LPARAM at = MAKELPARAM(x + 2, y);
    SendMessageW(bar.Handle(), WM_MOUSEMOVE, 0, at);
    SendMessageW(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(bar.Handle(), WM_LBUTTONUP, 0, at);
    return true;
  }
  return false;
}

class WindowServicesTest : public testing::Test {
 public:
  void SetUp() override {
    framework::InitializeFramework();
    controls::InitializeControls();
    ASSERT_TRUE(sealmodel::InitializeSealModel());
    framework::SetCursorService({[this] { return cursor; }, [this](POINT p) { cursor = p; }});
    framework::SetCursorClipService([](const RECT*) {});
  }
  void TearDown() override {
    framework::Application().ProcessMessages();
    framework::SetCursorService({});
    framework::SetCursorClipService({});
    framework::SetDialogService({});
    framework::SetPrinterListService({});
    sealmodel::ClearUnitTexts();
    sealmodel::FinalizeSealModel();
  }

  // The answer to the next box; `answer` unless a fixture answers from a queue.
  virtual int AnswerPrompt() { return answer; }

  static void NoPrinter() {
    framework::SetPrinterListService(
        {[] { return std::vector<std::wstring>{}; }, [] { return std::wstring{}; }});
  }

  POINT cursor{};
  std::vector<std::wstring> prompts;  // the texts of the boxes asked, in order
  int answer = IDCANCEL;
  framework::test_support::PromptAnswers answers{prompts, [this](UINT) { return AnswerPrompt(); }};
};

class MainWindowTest : public WindowServicesTest {
 public:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowServicesTest::SetUp());
    NoPrinter();
    texts = LoadTextTables(IniPackSource(PackFile()));
    const auto& boxes = texts.Table(TextTable::kMessageBox);
    for (size_t n = 0; n < boxes.size(); ++n)
      sealmodel::SetUnitText(sealmodel::kMessageBoxSection, static_cast<int>(n), boxes[n]);
    form = new TfrmMain(nullptr);
    form->SetBounds(0, 0, 1000, 720);
    StartLanguage();
    form->Show();
    ASSERT_NE(form->Handle(), nullptr) << "no display: window tests need one (Xvfb)";
    framework::Application().ProcessMessages();
  }
  void TearDown() override {
    delete form;
    form = nullptr;
    WindowServicesTest::TearDown();
  }

  // The pack the window starts with, and how the window takes it: its texts alone.
  virtual std::wstring PackFile() const { return WideAscii(TESSAROXA_MARKER_PACK); }
  virtual void StartLanguage() { form->ApplyLanguage(texts); }

  TfrmChild& NewChild() {
    TfrmChild* child = form->NewDocument(false);
    EXPECT_NE(child, nullptr);
    framework::Application().ProcessMessages();
    return *child;
  }
  // A 20 mm seal of one element on the document's page.
  static sealmodel::TQelSealObj& AddSeal(TfrmChild& child, double left, double top,
                                         int kind = geometry::ekEllipse) {
    sealmodel::TQelDrawPanel* page = child.Page();
    auto* seal = new sealmodel::TQelSealObj(page);
    seal->NewElement(kind);
    seal->SetBoundsMm(left, top, 20, 20);
    page->AddSeal(*seal);
    return *seal;
  }

  TextTables texts;
  TfrmMain* form = nullptr;
};

}  // namespace tessaroxa::designer::test_support

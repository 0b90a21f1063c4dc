// A page with real seals in a test form, and the property window built for it over a
// host that records what the window asks of the main window.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/foundations_win.h"
#include "designer/editor_form_win.h"
#include "designer/language_pack.h"
#include "designer/profile_files_win.h"
#include "designer/tests/main_window_env_win.h"
#include "framework/application_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer::test_support {

class RecordingHost : public EditorHost {
 public:
  sealmodel::TQelDrawPanel* page = nullptr;
  std::vector<std::wstring> texts;
  std::map<std::string, bool> enabled, checked;
  std::vector<std::string> commands;
  std::vector<std::pair<int, int>> zooms;
  COLORREF pickedColor = 0x123456;
  bool pickAnswer = true;
  int docks = 0, focuses = 0;
  // What EditSetColor does to the current element (the main window's command).
  sealmodel::TQelSeal32Basic* colorTarget = nullptr;
  COLORREF setColor = 0x00AA00;

  sealmodel::TQelDrawPanel* ActivePage() override { return page; }
  const std::vector<std::wstring>& EditorTexts() override { return texts; }
  bool CommandEnabled(std::string_view name) override { return enabled[std::string(name)]; }
  bool CommandChecked(std::string_view name) override { return checked[std::string(name)]; }
  void RunCommand(std::string_view name) override {
    commands.emplace_back(name);
    if (name == "EditSetColor" && colorTarget)
      colorTarget->SetInteger(sealmodel::acColor, static_cast<int>(setColor));
  }
  std::wstring CommandCaption(std::string_view name) override {
    return std::wstring(name.begin(), name.end());
  }
  bool PickColor(COLORREF, COLORREF& chosen) override {
    chosen = pickedColor;
    return pickAnswer;
  }
  void ZoomActiveDocument(int value, int flags) override { zooms.emplace_back(value, flags); }
  std::wstring ImageFilterText(int) override { return L"Pictures|*.bmp"; }
  void DockFloatingWindow(framework::TCustomForm*, int) override { ++docks; }
  int LibraryPanelWidth() override { return 260; }
  void FocusMainWindow() override { ++focuses; }
  int Count(const std::string& command) const {
    int n = 0;
    for (const auto& c : commands) n += c == command;
    return n;
  }
};

class EditorWindowTest : public WindowServicesTest {
 protected:
  void SetUp() override {
    answer = IDOK;
    ASSERT_NO_FATAL_FAILURE(WindowServicesTest::SetUp());
    UsePack(TESSAROXA_MARKER_PACK);
    form = new framework::TCustomForm(nullptr);
    form->SetBounds(0, 0, 700, 600);
    page = new sealmodel::TQelDrawPanel(form);
    page->SetParent(form);
    page->SetBounds(0, 0, 680, 560);
    form->Show();
    ASSERT_NE(form->Handle(), nullptr) << "no display: window tests need one (Xvfb)";
    host.page = page;
    // A document window's page records once it is shown.
    page->ResumeUndo();
    framework::Application().ProcessMessages();
  }
  void TearDown() override {
    delete PropertyWindowInstance();
    delete form;
    WindowServicesTest::TearDown();
  }

  void UsePack(const char* path) {
    const TextTables tables = LoadTextTables(IniPackSource(WideAscii(path)));
    host.texts = tables.Table(TextTable::kEditorForm);
  }

  // A seal on the page holding one element of `kind` (none for kind < 0), made current.
  sealmodel::TQelSealObj& AddSeal(int kind, double left = 20, double top = 20) {
    auto* seal = new sealmodel::TQelSealObj(page);
    if (kind >= 0) seal->NewElement(kind);
    seal->SetBoundsMm(left, top, 40, 30);
    page->AddSeal(*seal);
    page->UndoManager().Clear();
    return *seal;
  }
  sealmodel::TQelSeal32Basic* ElementOf(sealmodel::TQelSealObj& seal) {
    return seal.Elements().empty() ? nullptr : seal.Elements().front();
  }

  // The window shown for the seal and its element, as the main window's sync does it.
  TfrmEditor& Show(sealmodel::TQelSealObj* seal, sealmodel::TQelSeal32Basic* element,
                   int charIndex = -1) {
    TfrmEditor* editor = CreatePropertyWindow(form, host);
    editor->Show();
    editor->SetSelection(seal, element, charIndex);
    editor->Refresh(false);
    host.colorTarget = element;
    framework::Application().ProcessMessages();
    return *editor;
  }

  // Leaves a field the way the focus does.
  void Leave(TfrmEditor& editor) {
    editor.Tile(1)->Show();
    ::SetFocus(editor.Handle());
    ::SetFocus(page->Handle());
    framework::Application().ProcessMessages();
  }

  // Types into a spin edit or Edit1 with the focus, as a user would.
  static void Type(framework::TWinControl& control, const std::wstring& text) {
    control.SetFocus();
    control.SetText(text);
  }

  RecordingHost host;
  framework::TCustomForm* form = nullptr;
  sealmodel::TQelDrawPanel* page = nullptr;
};

}  // namespace tessaroxa::designer::test_support

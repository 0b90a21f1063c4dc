// The property window's host over the main window: its active page, its actions by
// name, its zoom and docking, and the EDITOR_FORM texts of the pack in use. The colour
// choice and the picture filter are the main window's; where none is given (tests), the
// platform's colour dialog and the picture library's filter stand in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "designer/editor_form_win.h"
#include "designer/language_pack.h"

namespace tessaroxa::designer {

class TfrmMain;

class FrameEditorHost final : public EditorHost {
 public:
  explicit FrameEditorHost(TfrmMain& main) : main_(main) {}

  // After every change of language.
  void SetTexts(const TextTables& texts) { texts_ = texts.Table(TextTable::kEditorForm); }

  std::function<bool(COLORREF current, COLORREF& chosen)> pickColor;
  std::function<std::wstring(int mask)> imageFilterText;

  sealmodel::TQelDrawPanel* ActivePage() override;
  const std::vector<std::wstring>& EditorTexts() override { return texts_; }
  bool CommandEnabled(std::string_view name) override;
  bool CommandChecked(std::string_view name) override;
  void RunCommand(std::string_view name) override;
  std::wstring CommandCaption(std::string_view name) override;
  bool PickColor(COLORREF current, COLORREF& chosen) override;
  void ZoomActiveDocument(int value, int flags) override;
  std::wstring ImageFilterText(int mask) override;
  void DockFloatingWindow(framework::TCustomForm* form, int flags) override;
  int LibraryPanelWidth() override;
  void FocusMainWindow() override;

 private:
  TfrmMain& main_;
  std::vector<std::wstring> texts_;
};

}  // namespace tessaroxa::designer

// The property window: a floating tool window that shows and edits what is selected on
// the active document's page (nothing or a group, a seal, an element, a character). It
// holds one fixed set of controls; for each kind of selection it hides them all and lays
// a subset out again from the layout tables, and every control writes through the seal's
// or element's setters, so that all changes typed into one field are one undo step.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/combo_box_win.h"
#include "controls/label_color_box_win.h"
#include "controls/spin_edit_win.h"
#include "controls/tapgrid_keyboard_win.h"
#include "controls/unicode_button_win.h"
#include "controls/unicode_edits_win.h"
#include "controls/unicode_labels_win.h"
#include "designer/editor_layouts.h"
#include "framework/controls_win.h"

namespace tessaroxa::sealmodel {
class TQelDrawPanel;
class TQelSealObj;
class TQelSeal32Basic;
}  // namespace tessaroxa::sealmodel

namespace tessaroxa::designer {

// What the property window needs of the main window.
class EditorHost {
 public:
  virtual ~EditorHost() = default;
  // The page of the active document window; none without one.
  virtual sealmodel::TQelDrawPanel* ActivePage() = 0;
  // The EDITOR_FORM texts of the language pack in use.
  virtual const std::vector<std::wstring>& EditorTexts() = 0;
  // Main-window commands by name: EditGroup, EditUngroup, EditSetColor, MaxDispSel;
  // SmartFloatWnd's check mark.
  virtual bool CommandEnabled(std::string_view name) = 0;
  virtual bool CommandChecked(std::string_view name) = 0;
  virtual void RunCommand(std::string_view name) = 0;
  virtual std::wstring CommandCaption(std::string_view name) = 0;
  // The colour dialog; false when cancelled.
  virtual bool PickColor(COLORREF current, COLORREF& chosen) = 0;
  // The zoom routine on the active document window (0 = the selection).
  virtual void ZoomActiveDocument(int value, int flags) = 0;
  // The open dialog's filter for a picture-kind mask.
  virtual std::wstring ImageFilterText(int mask) = 0;
  virtual void DockFloatingWindow(framework::TCustomForm* form, int flags) = 0;
  // The width the window takes at creation: the library panel's.
  virtual int LibraryPanelWidth() = 0;
  virtual void FocusMainWindow() = 0;
};

// The filter mask of every picture kind the texture and picture buttons open.
inline constexpr int kPictureFilterMask = 7678;

class TfrmEditor : public framework::TCustomForm {
 public:
  TfrmEditor(framework::TComponent* owner, EditorHost& host);
  ~TfrmEditor() override;

  // ---- what is shown ----
  sealmodel::TQelSealObj* Seal() const { return seal_; }
  sealmodel::TQelSeal32Basic* Element() const { return element_; }
  int CharIndex() const { return charIndex_; }
  // The page's current seal, element and character, as the main window hands them.
  void SetSelection(sealmodel::TQelSealObj* seal, sealmodel::TQelSeal32Basic* element,
                    int charIndex);
  // Takes the page's current seal, element and character when any differs from those
  // shown, and refreshes; true when it did.
  bool FollowPage(const sealmodel::TQelDrawPanel& page);
  // The texts of a newly chosen pack: the caption and every caption of the layout.
  void LanguageChanged();
  std::uint8_t LayoutKind() const { return layoutKind_; }
  int BaseWidth() const { return baseWidth_; }
  bool SecondPage() const { return secondPage_; }

  void Refresh(bool rebuild);
  void SetLayoutKind(int kind);
  void BuildLayout();
  void HideAll();
  void RefreshValues();
  void UpdatePathPoints(int index);

  // ---- the on-screen keyboard ----
  void Btn6Click();
  void KeybrdClose();
  bool KeyboardOpen() const;
  controls::TQelUnicodeKeybrd* Keybrd() const { return keybrd_; }
  controls::TQelUnicodeMemo* KeybrdMemo() const { return memo_; }

  // ---- the controls, for the main window and the tests ----
  framework::TControl* ControlOf(Ctl control) const;
  controls::TQelUnicodeTileLabel* Tile(int n) const { return tiles_[n - 1]; }
  controls::TQelUnicodeLabelSpinEdit* VEdt(int n) const { return edits_[n - 1]; }
  controls::TQelUnicodeCheckBox* CkBox(int n) const { return checks_[n]; }
  controls::TQelLabelColorBox* ClBox(int n) const { return colors_[n - 1]; }
  controls::TQelUnicodeButton* Btn(int n) const { return buttons_[n - 1]; }
  controls::TQelUnicodeLabelComboBoxEx* Combo(int n) const { return combos_[n - 1]; }
  controls::TQelUnicodeLabelEdit* Edit1() const { return edit1_; }
  // The rows of the page now shown.
  const std::vector<EditorRow>& Rows() const { return rows_; }
  // The caption a control's bound label or own text shows.
  std::wstring CaptionOf(Ctl control) const;

  // Chooses a picture file: true with the name, false when cancelled. The default is
  // the picture open dialog; tests replace it.
  std::function<bool(std::wstring& name)> ChoosePictureFile;
  // The task bar's window, found by its class name; tests replace it.
  std::function<HWND()> FindTaskBar;

 protected:
  void WndProc(framework::TMessage& message) override;

 private:
  friend class EditorHandlers;

  void CreateControls();
  void FormCreate();
  void FormDeactivate();
  // Enter moves on; Esc with the keyboard open restores the text and closes it.
  void FormKeyPress(framework::TControl* sender, wchar_t& key);
  void BuildGroupLayout();
  void BuildRows(const std::vector<EditorRow>& rows);
  void ShowSecondPage();
  void PrepareControl(const EditorRow& row);
  void ApplyCommonLabelWidth();
  controls::TQelUnicodeBoundLabel* LabelOf(Ctl control) const;
  void SetLabelWidthOf(Ctl control, int width);
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  void SetRedraw(bool on);
  const EditorRow* RowOf(Ctl control) const;
  const std::wstring& EditorText(int index) const;

  // ---- values (editor_values_win.cpp) ----
  ValueState CurrentState() const;
  void ShowRowValue(const EditorRow& row, const ValueState& state);
  void RenewDependents(const ValueState& state);
  void SpinChange(Ctl control);
  void ComboChange(Ctl control);
  void CheckClick(Ctl control);
  void ColorClick(Ctl control);
  void ButtonClick(Ctl control);
  void Edit1Change();
  void FieldExit();
  void Combo1Change();
  void TextEditingClick(bool checked);
  void ChooseTextureOrPicture(Act action);
  void SuspendUndo();
  void ResumeUndo();

  // ---- keyboard (editor_keyboard_win.cpp) ----
  void OpenKeyboard();
  void KeybrdMemoChange();
  void PlaceOnScreen();

  EditorHost& host_;
  sealmodel::TQelSealObj* seal_ = nullptr;
  sealmodel::TQelSeal32Basic* element_ = nullptr;
  int charIndex_ = -1;
  std::uint8_t layoutKind_ = 0;
  bool built_ = false;
  bool secondPage_ = false;  // Btn5.Tag
  int baseWidth_ = 0;
  int labelPad_ = 2;
  std::vector<EditorRow> rows_;
  // The element's character offsets while the keyboard is open.
  std::vector<POINT> savedCharOffsets_;
  bool destroying_ = false;
  // The field entered last, until it is left: its own changes apply, also the one its
  // exit makes when it shows a typed value clamped into the range.
  framework::TWinControl* enteredField_ = nullptr;

  std::array<controls::TQelUnicodeTileLabel*, 6> tiles_{};
  std::array<controls::TQelUnicodeLabelSpinEdit*, 12> edits_{};
  std::array<controls::TQelUnicodeCheckBox*, 10> checks_{};
  std::array<controls::TQelLabelColorBox*, 3> colors_{};
  std::array<controls::TQelUnicodeButton*, 8> buttons_{};
  std::array<controls::TQelUnicodeLabelComboBoxEx*, 3> combos_{};
  controls::TQelUnicodeLabelEdit* edit1_ = nullptr;
  controls::TQelUnicodeKeybrd* keybrd_ = nullptr;
  controls::TQelUnicodeMemo* memo_ = nullptr;
};

// The one property window: made on first call, the same one while it lives.
TfrmEditor* CreatePropertyWindow(framework::TComponent* owner, EditorHost& host);
// The window while it lives; none once closed.
TfrmEditor* PropertyWindowInstance();

}  // namespace tessaroxa::designer

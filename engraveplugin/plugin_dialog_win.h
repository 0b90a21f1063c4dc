// What the plug-in's settings dialogs share: a modal form owned by the host's window,
// dragged by any point of its client area, on the gradient background of the dialogs,
// in the screen's icon font; columns of labelled boxes whose labels take the width of
// the widest; and a settings write that tells the user why it failed.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/combo_box_win.h"
#include "controls/spin_edit_win.h"
#include "controls/unicode_button_win.h"
#include "controls/unicode_labels_win.h"
#include "engraveplugin/engraver_settings.h"
#include "framework/controls_win.h"

namespace tessaroxa::engraveplugin {

// The colour of the dialogs' section titles and result texts.
inline constexpr framework::TColor kHeadingColor = 0xE05000;

class TPluginDialog : public framework::TCustomForm {
 public:
  // `owner` (the host's window, or none) owns the dialog's window.
  explicit TPluginDialog(HWND owner);

  // Sizes the window around a client area of this size and centres it on the screen.
  void PlaceWithClientSize(int width, int height);

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void WndProc(framework::TMessage& message) override;
  void PaintWindow(HDC dc) override;

 private:
  HWND owner_;
};

inline controls::TQelUnicodeBoundLabel* BoundLabelOf(controls::TQelUnicodeLabelSpinEdit* box) {
  return box->SpinEditLabel();
}
inline controls::TQelUnicodeBoundLabel* BoundLabelOf(controls::TQelUnicodeLabelComboBoxEx* box) {
  return box->ComboBoxLabel();
}

// Gives every box's label the width of the widest of them.
template <class... Boxes>
void ShareLabelWidth(Boxes*... boxes) {
  int widest = 0;
  ((widest = std::max(widest, BoundLabelOf(boxes)->Width())), ...);
  (boxes->SetLabelWidth(widest), ...);
}

// Lays labelled boxes, check boxes, buttons and section titles out top to bottom in a
// column; the boxes start `label_width` (the shared label width) from its left.
struct DialogColumn {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int LabelWidth = 0;
  static constexpr int kGap = 6;
  static constexpr int kLabelSpacing = 3;

  int BoxLeft() const { return Left + LabelWidth + kLabelSpacing; }
  int BoxWidth() const { return Width - LabelWidth - kLabelSpacing; }
  void Add(controls::TQelUnicodeTileLabel* title);
  void Add(controls::TQelUnicodeLabelSpinEdit* box);
  void Add(controls::TQelUnicodeLabelComboBoxEx* box);
  void Add(controls::TQelUnicodeCheckBox* box);
  void Add(controls::TQelUnicodeButton* button);
  // Buttons side by side, sharing the boxes' width.
  void AddSideBySide(controls::TQelUnicodeButton* first, controls::TQelUnicodeButton* second);
};

// A labelled spin edit on the form with its type, range and decimals, and its buttons
// unless it only shows a value.
controls::TQelUnicodeLabelSpinEdit* AddSpinBox(framework::TCustomForm* form,
                                               controls::TValueType type, double min, double max,
                                               int decimals, bool buttons = true);

// The box's items become texts[first] … texts[first + count − 1]; the chosen index stays.
void SetComboItems(controls::TQelUnicodeLabelComboBoxEx* box,
                   const std::vector<std::wstring>& texts, std::size_t first, std::size_t count);

// Sets the colour of a control's font (the heading colour by default).
void SetFontColor(framework::TControl* control, framework::TColor color = kHeadingColor);

// Writes the section of the settings file; on failure shows the platform's reason
// with the file's name (owned by `owner`) and answers false.
bool WriteSectionOrReport(HWND owner, const std::wstring& section, const SettingsEntries& entries);
// Shows the platform's reason for a failed write of the settings file.
void ReportWriteFailure(HWND owner, unsigned long error);

}  // namespace tessaroxa::engraveplugin

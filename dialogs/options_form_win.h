// What the export and send-to-office dialogs share: a white fixed-frame dialog with the
// resolution, angle and noise edits, the noise box that enables its edit, two titles,
// the notes and the OK and Cancel buttons, laid out as one plan and painted with the
// dotted separator and the triangle at the noise row.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "controls/spin_edit_win.h"
#include "controls/unicode_button_win.h"
#include "controls/unicode_labels_win.h"
#include "dialogs/dialog_frames_win.h"
#include "dialogs/option_words.h"
#include "dialogs/options_layout.h"

namespace tessaroxa::dialogs {

// Title tiles, notes and the separator's colours.
inline constexpr COLORREF kTitleColor = 0x9000EF;
inline constexpr COLORREF kNoteColor = 0xA00000;
inline constexpr COLORREF kSeparatorColor = 0x8040FF;

class TImageOptionsForm : public TFixedFrameForm {
 public:
  controls::TQelUnicodeLabelSpinEdit* Edit1 = nullptr;  // resolution, 1-1440 dpi
  controls::TQelUnicodeLabelSpinEdit* Edit2 = nullptr;  // angle, -360..360
  controls::TQelUnicodeLabelSpinEdit* Edit3 = nullptr;  // noise level, 0-255
  controls::TQelUnicodeCheckBox* Box5 = nullptr;        // apply noise: enables Edit3
  controls::TQelUnicodeTileLabel* Tile1 = nullptr;
  controls::TQelUnicodeTileLabel* Tile2 = nullptr;
  std::vector<controls::TQelUnicodeLabel*> notes;  // Lbl1, Lbl2, ...
  controls::TQelUnicodeButton* Button1 = nullptr;  // OK
  controls::TQelUnicodeButton* Button2 = nullptr;  // Cancel

  const OptionsLayout& Layout() const { return layout_; }
  // The angle OK writes, in whole degrees.
  int Angle() const;

 protected:
  // Makes Tile1, Edit1 and Edit2; the dialog then makes its rows in tab order with the
  // calls below, ending with MakeRightColumn.
  explicit TImageOptionsForm(framework::TComponent* owner);

  controls::TQelUnicodeCheckBox* NewCheckBox(bool checked);
  // Box5 and Edit3 (64 at first, disabled until the box is ticked).
  void MakeNoiseRow();
  // Tile2, the notes, Button1 (OK, default) and Button2 (Cancel).
  void MakeRightColumn(int noteCount);
  // The note "text, wrapped at 8" followed by `tail`.
  static std::wstring NoteText(const std::wstring& text, const std::wstring& tail = {});
  // The notes of the resolution: the screen's, and the printer's or a warning.
  void SetResolutionNotes(const std::wstring& screenText, const std::wstring& printerText,
                          const std::wstring& noPrinterText, bool printerInstalled);
  // Measures what the controls show and places them; `metrics` brings what only the
  // dialog itself knows (its rows and list).
  void Arrange(OptionsMetrics metrics, const std::vector<controls::TQelUnicodeCheckBox*>& boxes);

  void PaintWindow(HDC dc) override;

 private:
  controls::TQelUnicodeLabelSpinEdit* NewSpinEdit(double minValue, double maxValue);

  OptionsLayout layout_;
};

// Runs `Form` modally, owned by `owner`; on OK writes its word and angle and answers true.
template <class Form>
bool RunImageOptionsDialog(HWND owner, TImageOptions& options, int& angle,
                           const std::wstring& languageFile) {
  InitializeDialogs();
  TDialogOwnerBinding binding(owner);
  Form dialog(nullptr, languageFile, options);
  if (dialog.ShowModal() != framework::mrOk) return false;
  options = dialog.Result(options);
  angle = dialog.Angle();
  return true;
}

// Pixels per inch of the screen, as the dialogs lay themselves out by it.
int ScreenPixelsPerInch();
// The resolution note's tail: " 96dpi".
std::wstring DpiText(int dpi);

}  // namespace tessaroxa::dialogs

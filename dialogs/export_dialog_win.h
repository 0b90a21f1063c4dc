// The export dialog: the rendering options of a picture export (resolution, angle,
// mirror, negative, clipboard, anti-aliasing, noise) and the picture format.
#pragma once

#include <string>

#include "dialogs/option_words.h"
#include "dialogs/options_form_win.h"
#include "framework/bitmap_win.h"
#include "framework/comctl_controls_win.h"

namespace tessaroxa::dialogs {

class TfrmExport : public TImageOptionsForm {
 public:
  // Shows the texts of the pack's EXPORT_IMAGE section and the resolution of `options`.
  TfrmExport(framework::TComponent* owner, const std::wstring& languageFile, TImageOptions options);

  controls::TQelUnicodeCheckBox* Box1 = nullptr;  // mirror
  controls::TQelUnicodeCheckBox* Box2 = nullptr;  // negative
  controls::TQelUnicodeCheckBox* Box3 = nullptr;  // to the clipboard
  controls::TQelUnicodeCheckBox* Box4 = nullptr;  // anti-aliased
  framework::TComboBoxEx* List = nullptr;         // the seven formats
  framework::TImageList* ImageList1 = nullptr;    // their icons

  // What OK writes: the word from `options` and the angle.
  TImageOptions Result(TImageOptions options) const;
};

// Runs the dialog modally for the export; true on OK, when the word and angle are written.
bool RunExportDialog(HWND owner, TImageOptions& options, int& angle,
                     const std::wstring& languageFile);

}  // namespace tessaroxa::dialogs

// The send-to-office dialog: the rendering options of a picture placed into an office
// document, with the target program named in the caption.
#pragma once

#include <string>

#include "dialogs/option_words.h"
#include "dialogs/options_form_win.h"

namespace tessaroxa::dialogs {

class TfrmSendOffice : public TImageOptionsForm {
 public:
  // Shows the texts of the pack's DOCBRIDGE section, the resolution and target of
  // `options` and the printer note it chooses.
  TfrmSendOffice(framework::TComponent* owner, const std::wstring& languageFile,
                 TImageOptions options);

  controls::TQelUnicodeCheckBox* Box1 = nullptr;  // transparent (ticked at first)
  controls::TQelUnicodeCheckBox* Box2 = nullptr;  // mirror
  controls::TQelUnicodeCheckBox* Box3 = nullptr;  // PNG temporary file (ticked at first)
  controls::TQelUnicodeCheckBox* Box4 = nullptr;  // negative
  controls::TQelUnicodeCheckBox* Box6 = nullptr;  // do not show this dialog again

  TImageOptions Result(TImageOptions options) const;
};

bool RunOfficeDialog(HWND owner, TImageOptions& options, int& angle,
                     const std::wstring& languageFile);

}  // namespace tessaroxa::dialogs

// The start-up password dialog: the current-password box, or the two new boxes, over the
// password check. Entry mode has its own frame, change mode the dialog border; the
// controls and what OK does are the same on both.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "common/gdi_holders_win.h"
#include "controls/unicode_button_win.h"
#include "controls/unicode_edits_win.h"
#include "controls/unicode_labels_win.h"
#include "dialogs/dialog_texts_win.h"
#include "dialogs/password_check.h"
#include "framework/controls_win.h"

namespace tessaroxa::dialogs {

class TPasswordControls {
 public:
  TPasswordControls(framework::TCustomForm& form, PasswordCheck& check,
                    const std::wstring& pack);
  TPasswordControls(const TPasswordControls&) = delete;
  TPasswordControls& operator=(const TPasswordControls&) = delete;

  controls::TQelUnicodeLabelEdit* Edit1;
  controls::TQelUnicodeLabelEdit* Edit2;
  controls::TQelUnicodeLabelEdit* Edit3;
  controls::TQelUnicodeLabel* HintLbl;
  controls::TQelUnicodeLabel* Info1;
  controls::TQelUnicodeLabel* Info2;
  controls::TQelUnicodeLabel* Info3;
  controls::TQelUnicodeButton* Button1;
  controls::TQelUnicodeButton* Button2;

  void Button1Click();
  // Places the controls and sizes the form; once the form's fonts are set.
  void LayOut();
  // The picture and the frame around the boxes, over the background.
  void PaintFace(HDC dc) const;

 private:
  controls::TQelUnicodeLabelEdit* NewBox(int labelKey, framework::TColor labelColor,
                                         framework::TColor textColor);
  controls::TQelUnicodeLabel* NewLabel(int key, framework::TColor color);
  std::wstring TextOf(int key) const;

  framework::TCustomForm& form_;
  PasswordCheck& check_;
  TDialogTexts texts_;
  OwnedGdi<HBITMAP> picture_;
  RECT frame_{};
  POINT pictureAt_{};
};

// The dialog of the check's mode, its controls made and placed.
std::unique_ptr<framework::TCustomForm> NewPasswordForm(PasswordCheck& check,
                                                        const std::wstring& pack);

}  // namespace tessaroxa::dialogs

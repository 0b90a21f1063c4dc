// The start-up password dialog: the current-password box, or the two new boxes, over the
// password check. Entry mode has its own frame, change mode the dialog border.
#pragma once

#include <windows.h>

#include <string>

#include "controls/unicode_button_win.h"
#include "controls/unicode_edits_win.h"
#include "controls/unicode_labels_win.h"
#include "dialogs/password_check.h"
#include "dialogs/password_layout.h"
#include "framework/controls_win.h"

namespace tessaroxa::dialogs {

class TfrmPassword : public framework::TCustomForm {
 public:
  TfrmPassword(framework::TComponent* owner, PasswordCheck& check, const std::wstring& pack);
  ~TfrmPassword() override;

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

 protected:
  void PaintWindow(HDC dc) override;

 private:
  controls::TQelUnicodeLabelEdit* NewBox(int labelKey, framework::TColor labelColor,
                                         framework::TColor textColor);
  controls::TQelUnicodeLabel* NewLabel(int key, framework::TColor color);
  void LayOut();
  std::wstring TextOf(int key) const;

  PasswordCheck& check_;
  std::wstring pack_;
  HBITMAP picture_ = nullptr;
  RECT frame_{};
  POINT pictureAt_{};
};

}  // namespace tessaroxa::dialogs

// The rotary attachment form: the kind, its pulses per revolution or pulse ratio, the
// work piece's diameter and circumference, the round flag and the resolution that
// follows. Its rules are RotaryModel's.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "controls/combo_box_win.h"
#include "controls/spin_edit_win.h"
#include "controls/unicode_button_win.h"
#include "controls/unicode_labels_win.h"
#include "engraveplugin/plugin_dialog_win.h"
#include "engraveplugin/rotary_model.h"

namespace tessaroxa::engraveplugin {

// The texts of section ROTARY_FIXTURE: keys 0-11, then the message box text.
inline constexpr int kRotaryTextCount = 13;

class TfrmRotary : public TPluginDialog {
 public:
  TfrmRotary(HWND owner, TEngraverSettings& record);

  void ApplyTexts(std::vector<std::wstring> texts);
  void LayOut();
  void Load();
  // The shared change handler of the kind, the value, the diameter and the round box.
  void ComboChange(framework::TControl* sender);

  controls::TQelUnicodeLabelComboBoxEx* Combo;
  controls::TQelUnicodeLabelSpinEdit *vEdt1, *vEdt2, *vEdt3;
  controls::TQelUnicodeCheckBox* ckBox1;
  controls::TQelUnicodeLabel *Label1, *Label2;
  controls::TQelUnicodeButton *Btn1, *Btn2;

 private:
  void CreateControls();
  void ShowValueBox(const RotaryValueBox& box);
  void ReadBoxes();
  bool Store();

  TEngraverSettings& record_;
  RotaryModel model_;
  std::vector<std::wstring> texts_;
  bool updating_ = false;
};

}  // namespace tessaroxa::engraveplugin

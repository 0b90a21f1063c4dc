// The hardware settings form: the boxes of section HardSetting and the adjustment
// bench (pattern, run-in, stop). Its rules are HardwareSettingsModel's; the form reads
// its boxes into the model on every change and shows what the model changed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "controls/combo_box_win.h"
#include "controls/spin_edit_win.h"
#include "controls/unicode_button_win.h"
#include "controls/unicode_labels_win.h"
#include "engraveplugin/hardware_settings_model.h"
#include "engraveplugin/plugin_dialog_win.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {

// The texts of section ENGRAVER_INI: keys 0-44, then the message box text.
inline constexpr int kHardSettingTextCount = 46;

class TfrmHardSetting : public TPluginDialog {
 public:
  // Puts the compiler into adjust-test conditions at once.
  TfrmHardSetting(HWND owner, TEngraverSettings& record, jobcompiler::ControlSurface& compiler);
  // Gives the compiler back what the dialog changed and did not store.
  ~TfrmHardSetting() override;

  void ApplyTexts(std::vector<std::wstring> texts);
  void LayOut();
  void Load(const SettingsSource& file);
  // The shared change and click handler, by the sender's tag.
  void ComboChange(framework::TControl* sender);

  bool Applied() const { return model_.Applied(); }
  const HardwareSettingsModel& Model() const { return model_; }
  // How long the pattern waits for a compile in progress.
  void SetCompilingWait(DWORD ms) { compiling_wait_ms_ = ms; }

  controls::TQelUnicodeLabelComboBoxEx *Combo, *Combo1, *Combo2;
  controls::TQelUnicodeLabelSpinEdit *vEdt1, *vEdt2, *vEdt3, *vEdt4, *vEdt5, *vEdt6, *vEdt7,
      *vEdt8, *vEdt9, *vEdt10, *vEdt11, *vEdt12;
  controls::TQelUnicodeCheckBox *ckBox1, *ckBox2, *ckBox3;
  controls::TQelUnicodeButton *Btn1, *Btn2, *Btn3, *Btn4, *Btn5, *Btn6;
  controls::TQelUnicodeTileLabel *Tile1, *Tile2, *Tile4, *Tile5, *Tile6, *Tile7;

 private:
  void CreateControls();
  void FormCreate();
  void ReadBoxes();
  void ShowValues();
  void ShowDerived();
  bool Save();
  void EngravePattern();

  HardwareSettingsModel model_;
  jobcompiler::ControlSurface& compiler_;
  DWORD compiling_wait_ms_ = 60000;
  bool updating_ = false;  // boxes set by the dialog itself report no change
};

// Hands the adjustment pattern to the compiler to be sent once compiled, after any
// compile in progress has ended; the picture is deleted. False when it was refused.
bool HandOverAdjustmentPattern(jobcompiler::ControlSurface& compiler, HBITMAP picture,
                               DWORD compiling_wait_ms);

}  // namespace tessaroxa::engraveplugin

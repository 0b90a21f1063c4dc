// Opening the two settings dialogs: made, given their texts, laid out, loaded, shown
// modally and freed (which, for the hardware dialog, gives the compiler its settings
// back).
#include "engraveplugin/hardware_dialog_win.h"
#include "engraveplugin/hardware_form_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/plugin_state_win.h"
#include "engraveplugin/rotary_dialog_win.h"
#include "engraveplugin/rotary_form_win.h"
#include "framework/module_win.h"

namespace tessaroxa::engraveplugin {

bool ShowHardwareDialog(HWND owner, const std::wstring& language_file) {
  framework::InitializeFramework();
  TfrmHardSetting form(owner, Plugin().Settings(), Compiler());
  form.ApplyTexts(LoadPluginTexts(language_file, L"ENGRAVER_INI", -1, kHardSettingTextCount));
  form.LayOut();
  form.Load(IniSettingsSource(SettingsFileName()));
  const int result = form.ShowModal();
  return result == framework::mrOk || form.Applied();
}

bool ShowRotaryDialog(HWND owner, const std::wstring& language_file) {
  framework::InitializeFramework();
  TfrmRotary form(owner, Plugin().Settings());
  form.ApplyTexts(LoadPluginTexts(language_file, L"ROTARY_FIXTURE", -1, kRotaryTextCount));
  form.LayOut();
  form.Load();
  return form.ShowModal() == framework::mrOk;
}

}  // namespace tessaroxa::engraveplugin

// The hardware settings dialog's export. No exception leaves it: a failure is false.
#include "common/export_guard.h"
#include "engraveplugin/burnplug.h"
#include "engraveplugin/hardware_dialog_win.h"
#include "engraveplugin/plugin_state_win.h"

using namespace tessaroxa::engraveplugin;

extern "C" bool WINAPI CreateEgvSettingDlg(HWND host, const wchar_t* language_file) {
  return tessaroxa::Guarded([&] {
    // Opened before anything loaded the record, closing would give the compiler an
    // empty record's step, speed and resolution.
    InitializeSettings(false, false);
    return ShowHardwareDialog(host, language_file != nullptr ? language_file : L"");
  });
}

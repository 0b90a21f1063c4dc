// The plug-in's settings exports. No exception leaves them: a failure is a false or
// default answer.
#include "engraveplugin/burnplug.h"
#include "engraveplugin/plugin_state_win.h"

using tessaroxa::engraveplugin::InitializeSettings;
using tessaroxa::engraveplugin::Plugin;
using tessaroxa::engraveplugin::SaveJobOptions;
using tessaroxa::engraveplugin::WorkDpi;

extern "C" {

void WINAPI BurnpluggerInitialize(bool apply_origin, bool reload) {
  try {
    InitializeSettings(apply_origin, reload);
  } catch (...) {
  }
}

bool WINAPI BurnpluggerSaveParams() {
  try {
    return SaveJobOptions();
  } catch (...) {
    return false;
  }
}

UINT WINAPI GetDeviceDPI() {
  try {
    InitializeSettings(false, false);
  } catch (...) {
  }
  return static_cast<UINT>(Plugin().Settings().SystemDPI);
}

int WINAPI GetWorkDPI() {
  GetDeviceDPI();
  return WorkDpi(Plugin().Settings());
}

}  // extern "C"

// The plug-in's settings exports. No exception leaves them: a failure is a false or
// default answer.
#include "engraveplugin/burnplug.h"
#include "engraveplugin/plugin_state_win.h"

extern "C" {

void WINAPI BurnpluggerInitialize(bool apply_origin, bool reload) {
  try {
    tessaroxa::engraveplugin::InitializeSettings(apply_origin, reload);
  } catch (...) {
  }
}

bool WINAPI BurnpluggerSaveParams() {
  try {
    return tessaroxa::engraveplugin::SaveJobOptions();
  } catch (...) {
    return false;
  }
}

UINT WINAPI GetDeviceDPI() {
  try {
    tessaroxa::engraveplugin::InitializeSettings(false, false);
  } catch (...) {
  }
  return static_cast<UINT>(tessaroxa::engraveplugin::Plugin().Settings().SystemDPI);
}

int WINAPI GetWorkDPI() {
  GetDeviceDPI();
  return tessaroxa::engraveplugin::WorkDpi(tessaroxa::engraveplugin::Plugin().Settings());
}

}  // extern "C"

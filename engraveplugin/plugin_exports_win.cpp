// The plug-in's settings exports. No exception leaves them: a failure is a false or
// default answer.
#include "common/export_guard.h"
#include "engraveplugin/burnplug.h"
#include "engraveplugin/plugin_state_win.h"

using namespace tessaroxa::engraveplugin;

extern "C" {

void WINAPI BurnpluggerInitialize(bool apply_origin, bool reload) {
  tessaroxa::Guarded([&] { InitializeSettings(apply_origin, reload); });
}

bool WINAPI BurnpluggerSaveParams() {
  return tessaroxa::Guarded([&] { return SaveJobOptions(); });
}

UINT WINAPI GetDeviceDPI() {
  tessaroxa::Guarded([&] { InitializeSettings(false, false); });
  return static_cast<UINT>(Plugin().Settings().SystemDPI);
}

int WINAPI GetWorkDPI() {
  GetDeviceDPI();
  return WorkDpi(Plugin().Settings());
}

}  // extern "C"

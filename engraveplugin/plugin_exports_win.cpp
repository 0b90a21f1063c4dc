// The plug-in's settings exports. No exception leaves them: a failure is a false or
// default answer.
#include "common/export_guard.h"
#include "engraveplugin/burnplug.h"
#include "engraveplugin/plugin_state_win.h"

extern "C" {

void WINAPI BurnpluggerInitialize(bool apply_origin, bool reload) {
  tessaroxa::Guarded([&] { tessaroxa::engraveplugin::InitializeSettings(apply_origin, reload); });
}

bool WINAPI BurnpluggerSaveParams() {
  return tessaroxa::Guarded([&] { return tessaroxa::engraveplugin::SaveJobOptions(); });
}

UINT WINAPI GetDeviceDPI() {
  tessaroxa::Guarded([&] { tessaroxa::engraveplugin::InitializeSettings(false, false); });
  return static_cast<UINT>(tessaroxa::engraveplugin::Plugin().Settings().SystemDPI);
}

int WINAPI GetWorkDPI() {
  GetDeviceDPI();
  return tessaroxa::engraveplugin::WorkDpi(tessaroxa::engraveplugin::Plugin().Settings());
}

}  // extern "C"

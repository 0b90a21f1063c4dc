// What the plug-in undoes when a host unloads it. Only its own bookkeeping runs here,
// under the loader's lock: no thread, window or other library is touched.
#include <windows.h>

#include "engraveplugin/engrave_dialog_win.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  // At process exit (reserved set) the list goes with the process.
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
    tessaroxa::engraveplugin::UnregisterHpglPictureFormat();
  return TRUE;
}

// A library that links the seal model, as the deliverables do: loading it must start
// nothing; its host starts and ends the model explicitly.
#include <windows.h>

#include "framework/module_win.h"
#include "sealmodel/anti_aliasing_win.h"
#include "sealmodel/seal_model_win.h"

namespace sm = tessaroxa::sealmodel;

extern "C" __declspec(dllexport) BOOL ProbeManagerRunning() {
  return sm::AntiAliasedManager() != nullptr;
}

extern "C" __declspec(dllexport) BOOL ProbeStart() {
  try {
    tessaroxa::framework::InitializeFramework();
    return sm::InitializeSealModel() && sm::AntiAliasedManager() != nullptr;
  } catch (...) {
    return FALSE;
  }
}

extern "C" __declspec(dllexport) void ProbeStop() {
  try {
    sm::FinalizeSealModel();
    tessaroxa::framework::FinalizeFramework();
  } catch (...) {
  }
}

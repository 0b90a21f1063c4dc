/*
 * Win32 exports of the control surface. Each runs inside tessaroxa::Guarded and forwards to the
 * started ParameterInterface, answering 0 when none is started; FinalizeCmdforge maps
 * StopLibrary's result to TRUE or FALSE.
 */
#include <windows.h>

#include "common/export_guard.h"
#include "jobcompiler/cmdforge.h"
#include "jobcompiler/cmdforge_library_win.h"

using namespace tessaroxa::jobcompiler;

extern "C" INT_PTR WINAPI SetSystemParams(int code, INT_PTR value) {
  return tessaroxa::Guarded([&] {
    ParameterInterface* params = StartedParameters();
    return params == nullptr ? 0 : params->Set(code, value);
  });
}

extern "C" INT_PTR WINAPI GetSystemParams(int code) {
  return tessaroxa::Guarded([&] {
    ParameterInterface* params = StartedParameters();
    return params == nullptr ? 0 : params->Get(code);
  });
}

extern "C" BOOL WINAPI FinalizeCmdforge() {
  return tessaroxa::Guarded([&] { return StopLibrary() ? TRUE : FALSE; });
}

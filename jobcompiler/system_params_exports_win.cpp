#include <windows.h>

#include "jobcompiler/cmdforge.h"
#include "jobcompiler/cmdforge_library_win.h"

using tessaroxa::jobcompiler::ParameterInterface;
using tessaroxa::jobcompiler::StartedParameters;
using tessaroxa::jobcompiler::StopLibrary;

extern "C" INT_PTR WINAPI SetSystemParams(int code, INT_PTR value) {
  try {
    ParameterInterface* params = StartedParameters();
    return params == nullptr ? 0 : params->Set(code, value);
  } catch (...) {
    return 0;
  }
}

extern "C" INT_PTR WINAPI GetSystemParams(int code) {
  try {
    ParameterInterface* params = StartedParameters();
    return params == nullptr ? 0 : params->Get(code);
  } catch (...) {
    return 0;
  }
}

extern "C" BOOL WINAPI FinalizeCmdforge() {
  try {
    return StopLibrary() ? TRUE : FALSE;
  } catch (...) {
    return FALSE;  // nothing may leave the library
  }
}

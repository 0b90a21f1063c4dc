// The module (DLL or program) that the calling code is linked into: its instance handle
// registers window classes and finds the module's own resources.
#pragma once

#include <windows.h>

namespace tessaroxa {

inline HMODULE ThisModule() {
  HMODULE module = nullptr;
  // An inline function's address lies in each module that uses it, so this names the
  // including module, not the first one that loaded this header.
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

}  // namespace tessaroxa

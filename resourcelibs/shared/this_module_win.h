// The module (DLL or program) that the calling code is linked into: the resource
// libraries find their own pictures through it.
#pragma once

#include <windows.h>

namespace tessaroxa::resourcelibs {

inline HMODULE ThisModule() {
  HMODULE module = nullptr;
  // An inline function's address lies in each module that uses it, so this names
  // the including module, not the first one that loaded this header.
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

}  // namespace tessaroxa::resourcelibs

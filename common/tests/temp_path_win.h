// Paths in the temporary folder for the files window tests write and read back.
#pragma once

#include <windows.h>

#include <string>

namespace tessaroxa::test_support {

inline std::wstring TempPath(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + name;
}

}  // namespace tessaroxa::test_support

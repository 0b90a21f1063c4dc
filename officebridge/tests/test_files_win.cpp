/*
 * Makes small throwaway files in the temporary folder for the tests and checks whether a path
 * exists.
 */
#include "officebridge/tests/test_files_win.h"

#include <windows.h>

#include "common/tests/temp_folder_win.h"

namespace tessaroxa::officebridge::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

// The process id and a per-process counter keep names apart across parallel test processes and
// repeated calls. The result is empty when no temporary path can be formed or the file cannot be
// created.
std::wstring MakeTempFile(const wchar_t* suffix) {
  static unsigned counter = 0;
  const std::wstring path = TempPath(L"officebridge_" + std::to_wstring(GetCurrentProcessId()) +
                                     L"_" + std::to_wstring(++counter) + suffix);
  if (path.empty()) return {};
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  DWORD written = 0;
  WriteFile(file, "picture", 7, &written, nullptr);
  CloseHandle(file);
  return path;
}

// True for any path whose attributes can be read, so a folder also counts.
bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace tessaroxa::officebridge::test_support

/*
 * Reads the full path of a loaded module, or of a process's image, into a wide string and returns
 * an empty string on any failure.
 */
#include "ctlpaint/module_win.h"

#include <vector>

#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

std::wstring ModuleFileName(HMODULE module) {
  // Long paths: grow the buffer until the name fits.
  std::vector<wchar_t> name(MAX_PATH);
  // A truncated name comes back with length equal to the buffer size, so only a shorter length is
  // complete. The buffer doubles from MAX_PATH through six sizes, up to 8320, then gives up with
  // an empty result.
  for (int attempt = 0; attempt < 6; ++attempt) {
    const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) return std::wstring(name.data(), length);
    name.resize(name.size() * 2);
  }
  return {};
}

std::wstring ProcessImageName(DWORD process_id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  if (process == nullptr) return {};
  // On input, length is the buffer's capacity; on output, it is the number of characters written,
  // without the zero.
  std::vector<wchar_t> name(32768);
  DWORD length = static_cast<DWORD>(name.size());
  const BOOL ok = QueryFullProcessImageNameW(process, 0, name.data(), &length);
  // The handle is closed before `ok` is checked, so it is released on both paths.
  CloseHandle(process);
  if (!ok) return {};
  return std::wstring(name.data(), length);
}

}  // namespace tessaroxa::ctlpaint

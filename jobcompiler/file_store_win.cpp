/*
 * Carries out the file store on disk by widening each UTF-16 name for the common whole-file
 * helpers and turning their results into an optional or a bool.
 */
#include "jobcompiler/file_store_win.h"

#include <windows.h>

#include "common/file_exists_win.h"
#include "common/whole_file_win.h"
#include "common/wide_text_win.h"

namespace tessaroxa::jobcompiler {

std::optional<std::string> Win32FileStore::ReadAll(std::u16string_view name, std::size_t limit) {
  if (name.empty()) return std::nullopt;
  std::string bytes;
  // Any result but ERROR_SUCCESS yields nothing, so partly read bytes are dropped.
  if (ReadWholeFile(WideText(name).c_str(), limit, bytes) != ERROR_SUCCESS) return std::nullopt;
  return bytes;
}

bool Win32FileStore::IsFile(std::u16string_view name) { return FileExists(WideText(name)); }

bool Win32FileStore::WriteReplacing(std::u16string_view name, std::string_view bytes) {
  if (name.empty()) return false;
  return ReplaceFileWith(WideText(name),
                         {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace tessaroxa::jobcompiler

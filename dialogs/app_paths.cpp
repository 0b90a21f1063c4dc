/*
 * Joins a folder and a name with one backslash by trimming separators of either kind from the two
 * ends that meet.
 */
#include "dialogs/app_paths.h"

namespace tessaroxa::dialogs {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
  while (!folder.empty() && IsSeparator(folder.back())) folder.remove_suffix(1);
  while (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
  std::wstring path(folder);
  // A folder that trims to empty adds no backslash, so folder "\" and name "\x" give "x".
  if (!path.empty()) path += L'\\';
  path += name;
  return path;
}

}  // namespace tessaroxa::dialogs

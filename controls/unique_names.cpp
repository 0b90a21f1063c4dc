/*
 * Implements the free-name searches by probing each candidate with the given exists test, and
 * classifies extension lists.
 */
#include "controls/unique_names.h"

#include <climits>

#include "controls/text_routines.h"

namespace tessaroxa::controls {

std::wstring UniqueFileName(const std::wstring& dir, const std::wstring& base,
                            const std::wstring& ext, const TExistsTest& fileExists) {
  std::wstring name = base + ext;
  // The bare name is tried first, then numbered names, so with a.png and a1.png taken the result
  // is a2.png.
  for (int n = 1; fileExists(dir + name) && n < INT_MAX; ++n)
    name = base + std::to_wstring(n) + ext;
  return name;
}

std::wstring UniqueDirName(const std::wstring& dir, const std::wstring& base,
                           const TExistsTest& dirExists) {
  std::wstring name = base;
  for (int n = 1; dirExists(dir + name) && n < INT_MAX; ++n)
    name = base + L" " + std::to_wstring(n);
  return name;
}

TExtensionFilter ExtensionFilterOf(const std::vector<std::wstring>& exts) {
  if (exts.empty()) return TExtensionFilter::kNone;
  // Only the first entry is checked for "*.*", ignoring case; any other list counts as a list.
  return SameText(exts.front(), L"*.*") ? TExtensionFilter::kAll : TExtensionFilter::kByList;
}

}  // namespace tessaroxa::controls

// The parts of a file path: its folder, its file name and the file name's extension.
// One rule for every subsystem: a path's parts are divided by a backslash, a slash (the
// platform takes either) or a drive's colon ("C:name.ext" names "name.ext" in the
// current folder of drive C). The extension is searched in the file name only, so a dot
// in a folder's name is never taken for one.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessaroxa {

// What divides the parts of a path.
inline constexpr std::wstring_view kPathSeparators = L"\\/:";

// The folder part ending in its separator (a drive's colon included); empty when the
// path names a file in the current folder.
constexpr std::wstring_view PathFolder(std::wstring_view path) {
  const std::size_t separator = path.find_last_of(kPathSeparators);
  return separator == std::wstring_view::npos ? std::wstring_view{} : path.substr(0, separator + 1);
}

// What follows the last separator; the whole path when there is none.
constexpr std::wstring_view PathFileName(std::wstring_view path) {
  return path.substr(PathFolder(path).size());
}

// The file name from its last dot on, the dot included ("" when the name has no dot,
// "." when it ends in one).
constexpr std::wstring_view PathExtension(std::wstring_view path) {
  const std::wstring_view name = PathFileName(path);
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring_view::npos ? std::wstring_view{} : name.substr(dot);
}

}  // namespace tessaroxa

#include "framework/selected_files.h"

#include <cwchar>

namespace tessaroxa::framework {

namespace {

// The text starting at `at`, up to its zero or the buffer's end.
std::wstring ZeroEndedText(const wchar_t* buffer, size_t capacity, size_t at) {
  if (at >= capacity) return {};
  return std::wstring(buffer + at, wcsnlen(buffer + at, capacity - at));
}

}  // namespace

std::vector<std::wstring> SelectedFiles(const wchar_t* buffer, size_t capacity, size_t fileOffset) {
  const std::wstring first = ZeroEndedText(buffer, capacity, 0);
  if (first.empty()) return {};
  const bool several = fileOffset == first.size() + 1 && fileOffset < capacity;
  if (!several) return {first};
  std::wstring folder = first;
  if (folder.back() != L'\\') folder += L'\\';
  std::vector<std::wstring> files;
  for (size_t at = fileOffset; at < capacity && buffer[at];) {
    const std::wstring name = ZeroEndedText(buffer, capacity, at);
    files.push_back(folder + name);
    at += name.size() + 1;
  }
  // A folder with no name after it is the one path the platform gave.
  if (files.empty()) return {first};
  return files;
}

}  // namespace tessaroxa::framework

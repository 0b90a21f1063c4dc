// Whether a path names an existing file or folder, for the Win32 glue of every
// subsystem. A file is anything that exists and is not a folder; an empty or null path
// names nothing.
#pragma once

#include <windows.h>

#include <string>

namespace tessaroxa {

inline bool FileExists(const wchar_t* path) {
  if (path == nullptr || path[0] == L'\0') return false;
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
    return false;
  // Attributes can be unreadable for a file that exists (sharing, access); the folder
  // listing still shows it.
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

inline bool FileExists(const std::wstring& path) { return FileExists(path.c_str()); }

inline bool FolderExists(const wchar_t* path) {
  if (path == nullptr || path[0] == L'\0') return false;
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

inline bool FolderExists(const std::wstring& path) { return FolderExists(path.c_str()); }

}  // namespace tessaroxa

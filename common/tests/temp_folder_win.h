// Files and folders in the temporary folder for the window tests that write and read back
// real files.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tessaroxa::test_support {

// `name` in the temporary folder, or empty where the system names no temporary folder.
inline std::wstring TempPath(const std::wstring& name) {
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = GetTempPathW(MAX_PATH, folder);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::wstring(folder, length) + name;
}

// Removes `folder` (ending with a backslash) with everything in it.
inline void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(folder + name + L"\\");
      else
        DeleteFileW((folder + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

// A fresh, empty folder under the temporary folder, removed with everything in it. Test
// programs run side by side and share the temporary folder: the name carries the process
// id so that they never work in each other's folders. `path()` ends with a backslash.
class TempFolder {
 public:
  explicit TempFolder(const std::wstring& name)
      : path_(TempPath(name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"\\")) {
    RemoveTree(path_);
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() { RemoveTree(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::wstring& path() const { return path_; }

  // Writes `content` into a new file of the folder and returns its full name.
  std::wstring File(const std::wstring& name, std::string_view content = "x") const {
    const std::wstring file = path_ + name;
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
      CloseHandle(handle);
    }
    return file;
  }
  void Folder(const std::wstring& name) const { CreateDirectoryW((path_ + name).c_str(), nullptr); }

 private:
  std::wstring path_;
};

}  // namespace tessaroxa::test_support

// A fresh folder under the temporary folder for the tests that work on real files.
#pragma once

#include <windows.h>

#include <string>

namespace tessaroxa::controls {

// A fresh folder under the temporary folder, removed with everything in it.
class TempFolder {
 public:
  explicit TempFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + name + L"\\";
    Remove();
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() { Remove(); }
  const std::wstring& path() const { return path_; }
  void File(const std::wstring& name, const std::string& content = "x") const {
    HANDLE file = CreateFileW((path_ + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
  }
  void Folder(const std::wstring& name) const { CreateDirectoryW((path_ + name).c_str(), nullptr); }

 private:
  void Remove() { RemoveTree(path_); }
  static void RemoveTree(const std::wstring& dir) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((dir + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          RemoveTree(dir + name + L"\\");
        else
          DeleteFileW((dir + name).c_str());
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(dir.c_str());
  }
  std::wstring path_;
};

}  // namespace tessaroxa::controls

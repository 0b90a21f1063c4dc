// A folder of test files in the temporary folder, removed with its files.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tessaroxa::ctlpaint::test_support {

// Owns one folder for the object's lifetime; the destructor deletes it with everything inside.
class TempFolder {
 public:
  explicit TempFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW's result ends in a backslash, and the process id keeps concurrent test runs in
    // separate folders; a folder that already exists is reused, since CreateDirectoryW's result is
    // ignored.
    path_ = std::wstring(temp) + L"paintvane_test_" + name + L"_" +
            std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() { Remove(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::wstring& path() const { return path_; }

  // Writes `bytes` into a new file of the folder and returns its full name.
  std::wstring Create(const std::wstring& name, std::string_view bytes) const {
    const std::wstring file = path_ + L"\\" + name;
    // CREATE_ALWAYS replaces an existing file; if opening fails, the name is still returned with
    // no file behind it.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
      CloseHandle(handle);
    }
    return file;
  }

 private:
  // Deletes depth first and skips the . and .. entries, because RemoveDirectoryW only removes an
  // empty folder.
  static void Remove(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring full = folder + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          // Subfolders are emptied and removed by the same call.
          Remove(full);
        } else {
          DeleteFileW(full.c_str());
        }
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
  }

  std::wstring path_;
};

}  // namespace tessaroxa::ctlpaint::test_support

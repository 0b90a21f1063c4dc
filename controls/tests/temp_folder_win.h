// A fresh folder under the temporary folder for the tests that work on real files.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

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
  // Removes `dir` (ending with a backslash) with everything in it.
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

 private:
  void Remove() { RemoveTree(path_); }
  std::wstring path_;
};

// A 24-bit picture file whose pixel (x, y) has the colour `paint` gives.
inline void WriteBmp(const std::wstring& path, int width, int height,
                     const std::function<COLORREF(int x, int y)>& paint) {
  const int stride = (width * 3 + 3) & ~3;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = static_cast<DWORD>(stride * height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + info.biSizeImage;
  std::vector<BYTE> pixels(info.biSizeImage);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF colour = paint(x, y);
      BYTE* p = &pixels[static_cast<size_t>(y * stride + x * 3)];
      p[0] = GetBValue(colour);
      p[1] = GetGValue(colour);
      p[2] = GetRValue(colour);
    }
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(handle, &file, sizeof file, &written, nullptr);
  WriteFile(handle, &info, sizeof info, &written, nullptr);
  WriteFile(handle, pixels.data(), info.biSizeImage, &written, nullptr);
  CloseHandle(handle);
}
inline void WriteBmp(const std::wstring& path, int width, int height, COLORREF colour) {
  WriteBmp(path, width, height, [colour](int, int) { return colour; });
}

}  // namespace tessaroxa::controls

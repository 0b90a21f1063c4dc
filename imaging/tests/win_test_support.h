// Helpers of the Windows tests: bitmap facts, temporary files and streams.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "imaging/dib_win.h"

namespace tessaroxa::imaging::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

// The pixels of a bitmap the caller keeps.
inline Pixmap PixelsOf(HBITMAP bitmap) {
  Pixmap p;
  BitmapToPixmap(bitmap, p);
  return p;
}

struct BitmapFacts {
  int width = 0;
  int height = 0;
  int bits = 0;
};

inline BitmapFacts Facts(HBITMAP bitmap) {
  BITMAP b{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(b), &b) == 0) return {};
  return {b.bmWidth, b.bmHeight, b.bmBitsPixel * b.bmPlanes};
}

// The colour of a pixel as COLORREF, read through a memory DC.
inline COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF colour = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return colour;
}

// A bitmap deleted at the end of the scope.
class OwnedBitmap {
 public:
  explicit OwnedBitmap(HBITMAP bitmap) : bitmap_(bitmap) {}
  ~OwnedBitmap() {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
  }
  OwnedBitmap(const OwnedBitmap&) = delete;
  OwnedBitmap& operator=(const OwnedBitmap&) = delete;
  HBITMAP get() const { return bitmap_; }
  explicit operator bool() const { return bitmap_ != nullptr; }

 private:
  HBITMAP bitmap_;
};

// A file in the temporary folder, deleted at the end of the scope.
class TempFile {
 public:
  TempFile(const std::wstring& name, const std::vector<std::uint8_t>& bytes) {
    // Test programs run side by side and share the temporary folder: names carry the
    // process id so that they never write over each other's files.
    path_ = TempPath(L"pixvane_test_" + std::to_wstring(GetCurrentProcessId()) + L"_" + name);
    HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE) {
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
      CloseHandle(file);
    }
  }
  ~TempFile() { DeleteFileW(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const wchar_t* path() const { return path_.c_str(); }

 private:
  std::wstring path_;
};

}  // namespace tessaroxa::imaging::test_support

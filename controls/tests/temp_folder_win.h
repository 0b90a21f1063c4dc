// Picture files for the tests that work on real files, in the common temporary folders.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/tests/temp_folder_win.h"

namespace tessaroxa::controls {

namespace test_support {
// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;
}  // namespace test_support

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

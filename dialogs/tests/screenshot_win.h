// What the screen shows of a window, written as a PNG beside the test program's build
// folder, for a person to look at.
#pragma once

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "framework/application_win.h"
#include "imaging/pixmap.h"
#include "imaging/png_codec.h"

namespace tessaroxa::dialogs::testing {

inline bool Screenshot(HWND window, const std::string& path) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  framework::Application().ProcessMessages();
  GdiFlush();
  RECT area{};
  GetWindowRect(window, &area);
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  imaging::Pixmap picture;
  bool done = bits != nullptr && imaging::AllocatePixmap(picture, width, height, 24);
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  for (int y = 0; done && y < height; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(bits) + stride * y, width * 3, picture.Row(y));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  std::vector<std::uint8_t> png;
  if (!done || !imaging::EncodePng(picture, png)) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return out.good();
}

// Where a test's screenshot goes: the folder the build gives the test program.
inline std::string ShotPath(const std::string& name) {
#ifdef TESSAROXA_DIALOG_SHOTS
  return std::string(TESSAROXA_DIALOG_SHOTS) + "/" + name + ".png";
#else
  return name + ".png";
#endif
}

}  // namespace tessaroxa::dialogs::testing

#include "geometry/work_bitmaps_win.h"

namespace tessaroxa::geometry {

namespace {

struct MonoInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[2];
};

BITMAPINFOHEADER SectionHeader(int width, int height, WORD bits) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = bits;
  header.biCompression = BI_RGB;
  return header;
}

}  // namespace

HBITMAP CreateMonoSection(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  MonoInfo info{SectionHeader(width, height, 1), {{0, 0, 0, 0}, {255, 255, 255, 0}}};
  void* bits = nullptr;
  return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                          nullptr, 0);
}

HBITMAP CreateTrueColorSection(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader = SectionHeader(width, height, 24);
  void* bits = nullptr;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

HBITMAP CreateWorkBitmap(HDC dc, int width, int height, bool mono) {
  if (mono) return CreateMonoSection(width, height);
  if (width <= 0 || height <= 0) return nullptr;
  HDC screen = dc != nullptr ? nullptr : GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc != nullptr ? dc : screen, width, height);
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return bitmap != nullptr ? bitmap : CreateTrueColorSection(width, height);
}

}  // namespace tessaroxa::geometry

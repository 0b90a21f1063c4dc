/*
 * Creates the bitmaps raster operations draw in or hand back: 1-bit and 24-bit DIB sections from
 * one helper, and device- or screen-compatible bitmaps that fall back to the 24-bit section.
 * FitsRenderedImageLimit checks a size against the render limit, and ReadBitmapSize reads any
 * bitmap handle's size.
 */
#include "geometry/work_bitmaps_win.h"

#include "common/dib_stride.h"
#include "ctlpaint/paintvane.h"

namespace tessaroxa::geometry {

namespace {

HBITMAP CreateSection(int width, int height, WORD bits) {
  if (width <= 0 || height <= 0) return nullptr;
  // The header is followed by two colour entries, enough for the 1-bit table; zero-initialised, so
  // entry 0 is black. A positive height makes a bottom-up section.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } info{};
  info.header.biSize = sizeof(info.header);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = bits;
  info.header.biCompression = BI_RGB;
  if (bits == 1) {
    info.header.biClrUsed = 2;
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
  }
  void* pixels = nullptr;
  return CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                          &pixels, nullptr, 0);
}

}  // namespace

bool ReadBitmapSize(HBITMAP bitmap, BitmapSize& size) {
  if (bitmap == nullptr || GetObjectType(bitmap) != OBJ_BITMAP) return false;
  DIBSECTION section{};
  // A bitmap that is not a section fills only the BITMAP part, so any result at least that large
  // is accepted.
  if (GetObjectW(bitmap, sizeof(section), &section) < static_cast<int>(sizeof(BITMAP)))
    return false;
  size = {section.dsBm.bmWidth, section.dsBm.bmHeight};
  return true;
}

HBITMAP CreateMonoSection(int width, int height) { return CreateSection(width, height, 1); }

HBITMAP CreateTrueColorSection(int width, int height) { return CreateSection(width, height, 24); }

HBITMAP CreateWorkBitmap(HDC dc, int width, int height, bool mono) {
  if (mono) return CreateMonoSection(width, height);
  if (width <= 0 || height <= 0) return nullptr;
  if (HBITMAP compatible = CreateCompatibleBitmap(dc, width, height)) return compatible;
  return CreateTrueColorSection(width, height);
}

bool FitsRenderedImageLimit(int width, int height, bool mono) {
  // Non-positive sizes pass because the creators return null for them without allocating.
  if (width <= 0 || height <= 0) return true;
  const std::uint64_t rowBytes = DibRowStride(static_cast<std::uint64_t>(width), mono ? 1 : 24);
  return rowBytes * static_cast<std::uint64_t>(height) <= kMaxRenderedImageBytes;
}

HBITMAP CreateImageBitmap(int width, int height, bool mono) {
  if (mono) return CreateMonoSection(width, height);
  if (width <= 0 || height <= 0) return nullptr;
  if (HBITMAP compatible = CreateCompatibleScreenBitmap(width, height)) return compatible;
  return CreateTrueColorSection(width, height);
}

}  // namespace tessaroxa::geometry

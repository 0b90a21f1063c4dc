// The exports of the transform pipeline that shrink with the resampler: noise with
// reduction, the five-step rendering pipeline and the grip picture.
#include <windows.h>

#include <random>

#include "common/export_guard.h"
#include "imaging/bitmap_transform.h"
#include "imaging/dib_win.h"
#include "imaging/pixvane.h"
#include "imaging/resample_win.h"
#include "imaging/resampler.h"
#include "imaging/transform_steps_win.h"

using namespace tessaroxa::imaging;

namespace {

std::mt19937 ClockSeededRandom() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return std::mt19937(static_cast<unsigned>(counter.QuadPart ^ GetTickCount()));
}

// Shrinks to (W div divisor) x (H div divisor) with the triangle kernel; false when
// the resampler refuses (a side of 1 or less).
bool ReduceBy(Pixmap& picture, int divisor) {
  Pixmap reduced;
  if (!Resample(picture, kTriangleFilter, picture.width / divisor, picture.height / divisor,
                nullptr, reduced)) {
    return false;
  }
  picture = std::move(reduced);
  return true;
}

// A device-dependent copy; 1-bit when `mono`: white stays white, every other colour
// becomes black.
HBITMAP ToDeviceBitmap(const Pixmap& picture, bool mono) {
  HBITMAP colour = PixmapToScreenBitmap(picture);
  if (colour == nullptr || !mono) return colour;
  HBITMAP mono_bitmap = CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
  if (mono_bitmap != nullptr) {
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    HGDIOBJ old_source = SelectObject(source, colour);
    HGDIOBJ old_target = SelectObject(target, mono_bitmap);
    // Colour to 1 bit: pixels of the source's background colour become white.
    SetBkColor(source, RGB(255, 255, 255));
    BitBlt(target, 0, 0, picture.width, picture.height, source, 0, 0, SRCCOPY);
    SelectObject(target, old_target);
    SelectObject(source, old_source);
    DeleteDC(target);
    DeleteDC(source);
  }
  DeleteObject(colour);
  return mono_bitmap;
}

}  // namespace

extern "C" HBITMAP WINAPI BitmapAddNoise(HBITMAP bitmap, int noise_level, int aa_divisor) {
  if (noise_level <= 0 && aa_divisor <= 1) return bitmap;
  const HBITMAP result = tessaroxa::Guarded([&]() -> HBITMAP {
    Pixmap picture;
    if (!Read24(bitmap, picture)) return nullptr;
    std::mt19937 random = ClockSeededRandom();
    AddSpeckleNoise(picture, noise_level, random);
    if (aa_divisor >= 2 && !ReduceBy(picture, aa_divisor)) return nullptr;
    return PixmapToBitmap(picture);
  });
  if (bitmap != nullptr) DeleteObject(bitmap);
  return result;
}

extern "C" HBITMAP WINAPI MirrorRotateClipNoiseAAImage(HBITMAP bitmap, int angle_tenths,
                                                       int noise_level, int aa_divisor, int mono,
                                                       int mirror, HWND progress) {
  return tessaroxa::Guarded([&]() -> HBITMAP {
    Pixmap picture;
    if (!Read24(bitmap, picture)) return nullptr;
    picture = RotateTenths(picture, angle_tenths);
    if (picture.pixels.empty()) return nullptr;
    picture = CropTo(picture, FindInkBox(picture));
    ReportStep(progress);
    std::mt19937 random = ClockSeededRandom();
    AddSpeckleNoise(picture, noise_level, random);
    ReportStep(progress);
    if (aa_divisor > 1 && !ReduceBy(picture, aa_divisor)) return nullptr;
    ReportStep(progress);
    if (mirror > 0) picture = MirrorLeftRight(picture);
    ReportStep(progress);
    HBITMAP result = ToDeviceBitmap(picture, mono > 0);
    ReportStep(progress);
    return result;
  });
}

extern "C" HBITMAP WINAPI CreateDragHandleImage(int size, COLORREF colour) {
  if (size <= 1 || size > 4096) return nullptr;
  const int side = 3 * size;
  HBITMAP large = Create24BitDIBitmap(side, side);
  if (large == nullptr) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old_bitmap = SelectObject(dc, large);
  PatBlt(dc, 0, 0, side, side, WHITENESS);
  HPEN pen = CreatePen(PS_SOLID, 7, colour);
  HBRUSH brush = CreateSolidBrush(colour ^ 0xFFFFFF);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  Ellipse(dc, 6, 6, side - 6, side - 6);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
  SelectObject(dc, old_bitmap);
  DeleteDC(dc);
  const HBITMAP small =
      tessaroxa::Guarded([&] { return ResampleBitmap(large, kBellFilter, size, size, nullptr); });
  DeleteObject(large);
  return small;
}

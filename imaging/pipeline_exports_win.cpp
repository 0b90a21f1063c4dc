// The exports of the transform pipeline that shrink with the resampler: noise with
// reduction, the five-step rendering pipeline and the grip picture.
#include <windows.h>

#include <random>

#include "common/export_guard.h"
#include "common/gdi_holders_win.h"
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
  HBITMAP device = PixmapToScreenBitmap(picture);
  if (device == nullptr || !mono) return device;
  const tessaroxa::OwnedGdi<HBITMAP> colour(device);
  HBITMAP mono_bitmap = CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
  if (mono_bitmap == nullptr) return nullptr;
  const tessaroxa::MemoryDC source(nullptr);
  const tessaroxa::MemoryDC target(nullptr);
  const tessaroxa::DcSelection source_in(source.get(), colour.get());
  const tessaroxa::DcSelection target_in(target.get(), mono_bitmap);
  // Colour to 1 bit: pixels of the source's background colour become white.
  SetBkColor(source.get(), RGB(255, 255, 255));
  BitBlt(target.get(), 0, 0, picture.width, picture.height, source.get(), 0, 0, SRCCOPY);
  return mono_bitmap;
}

}  // namespace

extern "C" HBITMAP WINAPI BitmapAddNoise(HBITMAP bitmap, int noise_level, int aa_divisor) {
  if (noise_level <= 0 && aa_divisor <= 1) return bitmap;
  // The input is taken over: deleted whatever happens.
  const tessaroxa::OwnedGdi<HBITMAP> taken_over(bitmap);
  return tessaroxa::Guarded([&]() -> HBITMAP {
    Pixmap picture;
    if (!Read24(bitmap, picture)) return nullptr;
    std::mt19937 random = ClockSeededRandom();
    AddSpeckleNoise(picture, noise_level, random);
    if (aa_divisor >= 2 && !ReduceBy(picture, aa_divisor)) return nullptr;
    return PixmapToBitmap(picture);
  });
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
  const tessaroxa::OwnedGdi<HBITMAP> large(Create24BitDIBitmap(side, side));
  if (!large) return nullptr;
  {
    const tessaroxa::MemoryDC memory(nullptr);
    const tessaroxa::DcSelection large_in(memory.get(), large.get());
    HDC dc = memory.get();
    PatBlt(dc, 0, 0, side, side, WHITENESS);
    const tessaroxa::PenAndBrush ink(dc, 7, colour, colour ^ 0xFFFFFF);
    Ellipse(dc, 6, 6, side - 6, side - 6);
  }
  return tessaroxa::Guarded(
      [&] { return ResampleBitmap(large.get(), kBellFilter, size, size, nullptr); });
}

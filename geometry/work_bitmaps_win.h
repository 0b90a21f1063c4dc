// The bitmaps the raster operations work in, and the size of a caller's bitmap.
#pragma once

#include <windows.h>

#include <cstdint>

#include "imaging/picture_limit.h"

namespace tessaroxa::geometry {

// The bytes of the largest picture the engine renders: those of the largest 24-bit
// picture the system makes or loads (the picture limit). A 1-bit render may have 24
// times the pixels. Larger renders are refused before anything is allocated.
inline constexpr std::uint64_t kMaxRenderedImageBytes = imaging::kMaxPicturePixels * 3;
// Whether a `width` x `height` render (rows padded to 4 bytes) stays within the limit.
bool FitsRenderedImageLimit(int width, int height, bool mono);

struct BitmapSize {
  int width = 0;
  int height = 0;
};

// The size of a bitmap, read from the BITMAP at the head of its DIBSECTION. False, with
// the size left alone, for a zero handle or a handle that is no bitmap.
bool ReadBitmapSize(HBITMAP bitmap, BitmapSize& size);

// A 1-bit device-independent section whose colour table is black (0) and white (1).
HBITMAP CreateMonoSection(int width, int height);
// A 24-bit device-independent section.
HBITMAP CreateTrueColorSection(int width, int height);
// The 1-bit section when `mono`, else a bitmap compatible with `dc`, or the 24-bit
// section when that cannot be made.
HBITMAP CreateWorkBitmap(HDC dc, int width, int height, bool mono);
// A bitmap handed back to the caller: the 1-bit section when `mono`, else compatible with
// the screen, or the 24-bit section when that cannot be made.
HBITMAP CreateImageBitmap(int width, int height, bool mono);

}  // namespace tessaroxa::geometry

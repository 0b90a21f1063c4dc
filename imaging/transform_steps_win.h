// What the transform exports share: their input read as 24-bit pixels and the progress
// step they report to the caller's window.
#pragma once

#include <windows.h>

#include "imaging/bitmap_transform.h"
#include "imaging/dib_win.h"

namespace tessaroxa::imaging {

// The progress window (0 = none) receives WM_USER + 20 with (1, 10) after each step.
inline void ReportStep(HWND window) {
  constexpr UINT kStatusProgress = WM_USER + 20;
  if (window != nullptr) SendMessageW(window, kStatusProgress, 1, 10);
}

// The pixels of any bitmap as 24 bits; false when the handle is no bitmap or holds none.
inline bool Read24(HBITMAP bitmap, Pixmap& picture) {
  if (!BitmapToPixmap(bitmap, picture)) return false;
  picture = To24Bit(picture);
  return !picture.pixels.empty();
}

}  // namespace tessaroxa::imaging

// DIB sections to and from Pixmap: the one place where decoded pixels become
// bitmap handles and back.
#pragma once

#include <windows.h>

#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// BITMAPINFO with room for a full colour table, kept as plain bytes so the
// header and the 256 entries are laid out exactly as GDI reads them.
struct DibInfo {
  BITMAPINFOHEADER header{};
  RGBQUAD colours[256]{};
  BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// A bottom-up DIB section of 1, 4, 8, 24 or 32 bits with every pixel zero and the
// given colour table; 0 on failure. `bits` receives the section's pixels.
HBITMAP CreateDibSection(int width, int height, int bits_per_pixel, const std::vector<Rgb>& palette,
                         void** bits = nullptr);

// A new DIB section holding the picture; 0 on failure.
HBITMAP PixmapToBitmap(const Pixmap& picture);

// The pixels of any bitmap: 1, 4 and 8 bits keep their depth and colour table,
// everything else comes back as 24 bits. False when the handle is no bitmap.
bool BitmapToPixmap(HBITMAP bitmap, Pixmap& picture);

// The pixels of any bitmap as 24 bits, indexed ones expanded through their colour
// table; false when the handle is no bitmap or holds none.
bool BitmapAsRgb24(HBITMAP bitmap, Pixmap& picture);

}  // namespace tessaroxa::imaging

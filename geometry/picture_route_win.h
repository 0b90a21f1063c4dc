// The picture element (ekImage): its box, its region and its picture on the DC.
#pragma once

#include <windows.h>

namespace tessaroxa::geometry {

// Brings the picture box and its device points up to date, makes *rgn the box's
// rectangle region when it is 0, and with a DC draws the picture at the box's top-left
// corner at its own size: whole through the printer-safe stretch in print mode, else
// only the part inside the DC's clip box. False, changing nothing, without a picture, a
// seal of at least 0.1 mm, a resolution above 10 dpi or a buffer that holds the box;
// otherwise true when a DC was given.
bool DrawPictureElement(HDC dc, const double* geometry, int geometry_high, POINT* points,
                        int points_high, const COLORREF* colors, int colors_high, HBITMAP picture,
                        HRGN* rgn, DWORD* style);

}  // namespace tessaroxa::geometry

// Private to Shapecore: the work bitmaps of the picture routines. Each belongs to the
// caller, who deletes it.
#pragma once

#include <windows.h>

namespace tessaroxa::geometry {

// A 1-bit device-independent section with the colour table black (0), white (1).
HBITMAP CreateMonoSection(int width, int height);

// A 24-bit device-independent section.
HBITMAP CreateTrueColorSection(int width, int height);

// The 1-bit section when `mono`, else a bitmap compatible with `dc` (the screen when
// null), or the 24-bit section when that cannot be made.
HBITMAP CreateWorkBitmap(HDC dc, int width, int height, bool mono);

}  // namespace tessaroxa::geometry

// The dotted XOR focus frame that the rubber bands, centre lines and selection
// frames are made of.
#pragma once

#include <windows.h>

namespace tessaroxa::ctlpaint {

// Draws a focus frame on `rect` with the DC's background colour set to `bk_color`
// for the call; drawing it again removes it.
BOOL XorFocusFrame(HDC dc, const RECT& rect, COLORREF bk_color);

}  // namespace tessaroxa::ctlpaint

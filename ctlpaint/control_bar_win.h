// The control bar's non-client painter on a DC of the window's size. Private to the
// library; the tests draw through it on DIB sections.
#pragma once

#include <windows.h>

#include "ctlpaint/control_bar.h"

namespace tessaroxa::ctlpaint {

// False when there is nothing to draw.
bool PaintControlBarFrame(HDC dc, const ControlBarFrame& frame, HBRUSH bk_brush, COLORREF color,
                          COLORREF band_color);

// Grip lines in `colour` over the middle third of `band`: vertical lines across its
// width, or horizontal lines across its height.
void DrawGripBand(HDC dc, const RECT& band, bool vertical_lines, COLORREF colour);

}  // namespace tessaroxa::ctlpaint

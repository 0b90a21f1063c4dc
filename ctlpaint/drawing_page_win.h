// Internal painters of the drawing page, on a DC and a size, so that their pixels
// can be checked on a DIB section.
#pragma once

#include <windows.h>

namespace tessaroxa::ctlpaint {

// The page shadow in the non-client border of a window `width` x `height`.
void PaintPageShadow(HDC dc, int width, int height, HBRUSH parent_brush);

}  // namespace tessaroxa::ctlpaint

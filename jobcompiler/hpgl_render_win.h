// Rendering of plotter drawings with GDI into 1-bit device-independent bitmaps: with the
// drawing's pens for raster jobs and previews, or thin for cutting.
#pragma once

#include <windows.h>

#include "jobcompiler/hpgl_graphic.h"

namespace tessaroxa::jobcompiler {

// Bitmaps beyond this many bytes are not made: the drawing is refused instead.
inline constexpr std::int64_t kMaxRenderBytes = std::int64_t{256} << 20;

// Shrinks the drawing to its inked extent, looking only at strips of twice the widest
// pen along each edge: at most that much is removed per side.
void TrimToInk(THPGLGraphic& graphic);

// After TrimToInk: a white 1-bit bitmap of the drawing's size with every polyline drawn
// with its pen (geometric, flat ends, mitred joins). Null when it cannot be made.
HBITMAP RenderWithPens(THPGLGraphic& graphic);

// A white 1-bit bitmap one pixel wider and higher than the drawing, every polyline drawn
// one pixel wide in black. Null when it cannot be made.
HBITMAP RenderThin(const THPGLGraphic& graphic);

// Style 0: RenderWithPens; otherwise RenderThin. The caller owns the bitmap.
HBITMAP Render(THPGLGraphic& graphic);

}  // namespace tessaroxa::jobcompiler

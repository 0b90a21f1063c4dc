// How each text kind aligns its glyphs on their anchors: the value the drawing passes to
// the platform's text alignment, which the glyph quadrilaterals follow too.
#pragma once

#include "geometry/element_style.h"

namespace tessaroxa::geometry {

// Alignment of the glyphs of a text of `kind` under its style word (layout mode, character
// rotation, bit 0 and, for line text, bit 4).
int TextAlignment(int kind, ElementStyle style);

}  // namespace tessaroxa::geometry

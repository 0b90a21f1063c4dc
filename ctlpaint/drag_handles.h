// Grip arithmetic of the seal model's selection grips: the rectangle a drag gives,
// the grips' colours and cursors, and their hit test.
#pragma once

#include <cstdint>

#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

// Kinds 0-7 resize one side or corner, 8-11 and 26 move, 12-25 resize about the
// centre; a value above 26 (a path point grip) moves like 26.
constexpr int kLastDragHandleKind = 26;

// The rectangle (left, top, right, bottom) after a drag by (dx, dy) on a grip of
// `kind`, normalised; `flipped` tells whether it had to be.
Rect DragHandleMoved(const Rect& rect, int kind, int dx, int dy, bool& flipped);

// The grip colour (COLORREF, 0x00BBGGRR) of `kind` in scheme 0 or, for any other
// scheme, 1 (the hovered grips).
std::uint32_t DragHandleColor(int kind, int scheme);

// The grip cursor of `kind`: negative values are the platform's sizing cursors,
// positive ones the designer's screen cursors.
int DragHandleCursor(int kind);

// Whether (x, y) lies in the ellipse inscribed in (0, 0, width, height).
bool PointInGripEllipse(int width, int height, int x, int y);

}  // namespace tessaroxa::ctlpaint

// Glyph angles of text layout, in tenths of a degree, counterclockwise on the page
// (y grows downward, so a move up the page has a positive angle).
#pragma once

#include <cstdint>

namespace tessaroxa::geometry {

// Direction of a move (dx, dy) in page coordinates, rounded to tenths of a degree, plus
// a quarter turn per step of the character rotation. A vertical move is 2700 downward and
// 900 otherwise (a move of no length included).
std::int32_t MoveAngle(double dx, double dy, int rotation);

// Angles within two tenths of a multiple of 45 degrees go to that multiple, so that text
// on straight or symmetric guides stands exactly upright or square.
std::int32_t SnapGlyphAngle(std::int32_t angle);

}  // namespace tessaroxa::geometry

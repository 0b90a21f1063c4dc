// A small built-in 5 x 7 capitals font for the texts drawn into resource pictures.
#pragma once

#include <string_view>

#include "tools/picgen/canvas.h"

namespace tessaroxa::picgen {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
// Advance from one character to the next, in font pixels.
inline constexpr int kGlyphAdvance = 6;

// Draws `text` with its top-left corner at (x, y), each font pixel a `scale` x `scale`
// square. Lower-case letters are drawn as capitals; characters the font lacks as
// blanks. Pixels outside the canvas are skipped. Returns the x after the last character.
int DrawText(Canvas& canvas, int x, int y, std::string_view text, Rgba colour, int scale = 1);

// The width DrawText gives `text`.
int TextWidth(std::string_view text, int scale = 1);

// Fills a rectangle, clipped to the canvas.
void FillClipped(Canvas& canvas, int x, int y, int width, int height, Rgba colour);

// A one-pixel outline, clipped to the canvas.
void FrameRect(Canvas& canvas, int x, int y, int width, int height, Rgba colour);

}  // namespace tessaroxa::picgen

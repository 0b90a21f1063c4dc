// Platform-free parts of the MDI frame's window procedures: the client's grid and
// the edit shortcuts handed back to the designer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tessaroxa::ctlpaint {

// The grid step of the MDI client's background: an twelfth of an inch.
inline int GridStep(int pixels_per_inch) { return pixels_per_inch / 12; }

// A line of the grid, drawn as LineTo draws: up to but not including (x2, y2).
struct GridLine {
  int x1, y1, x2, y2;
  friend bool operator==(const GridLine&, const GridLine&) = default;
};

// Horizontal lines at every step inside the height and vertical ones inside the
// width, interleaved by step; none for a step of 0 or less.
std::vector<GridLine> GridLines(int width, int height, int step);

// The shortcut words of Undo, Copy, Cut, Paste and Delete (Ctrl = 0x4000 plus the
// key); all 0 when the shortcuts are cleared (`wparam` <= 0).
std::array<std::uint16_t, 5> EditShortcuts(std::intptr_t wparam);

}  // namespace tessaroxa::ctlpaint

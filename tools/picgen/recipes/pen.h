// Small drawing strokes for the designer's button pictures: lines, frames, ellipses and
// arrows on a canvas, each pixel clipped to it.
#pragma once

#include "tools/picgen/canvas.h"

namespace tessaroxa::picgen::pen {

inline constexpr Rgba kKey{255, 0, 255, 255};  // the strips' transparent colour
inline constexpr Rgba kInk{40, 40, 40, 255};
inline constexpr Rgba kPaper{255, 255, 255, 255};
inline constexpr Rgba kBlue{20, 80, 170, 255};
inline constexpr Rgba kRed{200, 30, 30, 255};
inline constexpr Rgba kGreen{20, 130, 60, 255};
inline constexpr Rgba kYellow{235, 185, 30, 255};
inline constexpr Rgba kGrey{130, 130, 130, 255};
inline constexpr Rgba kOrange{230, 110, 20, 255};

// Draws onto a cell of a strip: coordinates are relative to the cell's left edge.
class Cell {
 public:
  Cell(Canvas& canvas, int left) : canvas_(canvas), left_(left) {}
  void Dot(int x, int y, Rgba c);
  void Line(int x0, int y0, int x1, int y1, Rgba c);
  void Fill(int x, int y, int w, int h, Rgba c);
  void Frame(int x, int y, int w, int h, Rgba c);
  // The ellipse inside the box; filled or outlined.
  void Ellipse(int x, int y, int w, int h, Rgba c, bool filled);
  // A filled triangle head at (x, y) pointing along (dx, dy), each -1, 0 or 1.
  void Head(int x, int y, int dx, int dy, int size, Rgba c);
  void Arrow(int x0, int y0, int x1, int y1, Rgba c);
  void Text(int x, int y, const char* text, Rgba c);
  // A sheet of paper with a folded corner.
  void Sheet(int x, int y, int w, int h);
  void Folder(int x, int y);
  void Disk(int x, int y, Rgba c);
  void Printer(int x, int y);

 private:
  Canvas& canvas_;
  int left_;
};

}  // namespace tessaroxa::picgen::pen

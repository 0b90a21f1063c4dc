/*
 * Every stroke except Text ends in Dot, the one place that adds the cell's left offset and drops
 * pixels outside the canvas. Text adds the offset itself and hands off to DrawText. The pictograms
 * at the end are fixed-size drawings whose later strokes overdraw earlier ones, so their order
 * matters.
 */
#include "tools/picgen/recipes/pen.h"

#include <cstdlib>

#include "tools/picgen/recipes/bitmap_font.h"

namespace tessaroxa::picgen::pen {

// Only x is shifted by left_. Clipping is against the whole canvas, not the cell, so a stroke past
// the cell's width lands in the next cell.
void Cell::Dot(int x, int y, Rgba c) {
  x += left_;
  if (x >= 0 && y >= 0 && x < canvas_.width() && y < canvas_.height()) canvas_.set_pixel(x, y, c);
}

// Integer Bresenham walk with one error term, with dy kept negative, and both endpoints plotted.
// From (0,0) to (3,1) the error starts at 2 and the dots are (0,0), (1,0), (2,1), (3,1).
void Cell::Line(int x0, int y0, int x1, int y1, Rgba c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Dot(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x0 += sx;
    if (twice <= dx) error += dx, y0 += sy;
  }
}

void Cell::Fill(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Dot(i, j, c);
}

void Cell::Frame(int x, int y, int w, int h, Rgba c) {
  Line(x, y, x + w - 1, y, c);
  Line(x, y + h - 1, x + w - 1, y + h - 1, c);
  Line(x, y, x, y + h - 1, c);
  Line(x + w - 1, y, x + w - 1, y + h - 1, c);
}

void Cell::Ellipse(int x, int y, int w, int h, Rgba c, bool filled) {
  // Pixel centres inside the ellipse; the outline keeps those with a neighbour outside.
  const double cx = x + (w - 1) / 2.0, cy = y + (h - 1) / 2.0;
  const double rx = w / 2.0, ry = h / 2.0;
  auto inside = [&](int i, int j) {
    const double u = (i - cx) / rx, v = (j - cy) / ry;
    return u * u + v * v <= 1.0;
  };
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      if (!inside(i, j)) continue;
      // Neighbours are tested even outside the box, so the outermost inside pixels always count as
      // outline.
      const bool edge = !inside(i - 1, j) || !inside(i + 1, j) || !inside(i, j - 1) ||
                        !inside(i, j + 1);
      if (filled || edge) Dot(i, j, c);
    }
}

// Steps k back from the tip. On an axis each step is a perpendicular bar of 2k+1 pixels (1, 3, 5
// for size 3); on a diagonal it is a line between the points k steps back along each axis.
void Cell::Head(int x, int y, int dx, int dy, int size, Rgba c) {
  for (int k = 0; k < size; ++k) {
    const int bx = x - dx * k, by = y - dy * k;
    if (dy == 0)
      Line(bx, by - k, bx, by + k, c);
    else if (dx == 0)
      Line(bx - k, by, bx + k, by, c);
    else
      Line(bx - dx * k, by, bx, by - dy * k, c);
  }
}

void Cell::Arrow(int x0, int y0, int x1, int y1, Rgba c) {
  Line(x0, y0, x1, y1, c);
  // The sign of each difference gives -1, 0 or 1, so any arrow that is not axis-aligned gets the
  // diagonal head.
  const int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
  Head(x1, y1, dx, dy, 3, c);
}

void Cell::Text(int x, int y, const char* text, Rgba c) { DrawText(canvas_, left_ + x, y, text, c); }

// The 3x3 key fill erases the frame's top-right corner to the transparent colour, then the three
// lines draw the fold over it.
void Cell::Sheet(int x, int y, int w, int h) {
  Fill(x, y, w, h, kPaper);
  Frame(x, y, w, h, kInk);
  Fill(x + w - 3, y, 3, 3, kKey);
  Line(x + w - 4, y, x + w - 1, y + 3, kInk);
  Line(x + w - 4, y, x + w - 4, y + 3, kInk);
  Line(x + w - 4, y + 3, x + w - 1, y + 3, kInk);
}

void Cell::Folder(int x, int y) {
  Fill(x, y + 2, 14, 10, kYellow);
  Fill(x, y, 6, 2, kYellow);
  Frame(x, y + 2, 14, 10, {150, 110, 10, 255});
}

void Cell::Disk(int x, int y, Rgba c) {
  Fill(x, y, 12, 12, c);
  Fill(x + 3, y, 6, 4, {220, 220, 220, 255});
  Fill(x + 2, y + 7, 8, 5, kPaper);
}

void Cell::Printer(int x, int y) {
  Fill(x + 3, y, 8, 4, kPaper);
  Frame(x + 3, y, 8, 4, kInk);
  Fill(x, y + 4, 14, 6, kGrey);
  Frame(x, y + 4, 14, 6, kInk);
  Fill(x + 3, y + 10, 8, 3, kPaper);
  Frame(x + 3, y + 10, 8, 3, kInk);
}

}  // namespace tessaroxa::picgen::pen

/*
 * Holds a picture row-major, one Rgba per pixel, and throws for any size or coordinate outside the
 * canvas.
 */
#include "tools/picgen/canvas.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tessaroxa::picgen {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  if (width < 0 || height < 0 || width > kMaxCanvasSide || height > kMaxCanvasSide) {
    throw std::invalid_argument("canvas size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is out of range");
  }
  // A resized vector of Rgba is all zero, so a new canvas is fully transparent; a zero side gives
  // an empty canvas, which IsOpaque reports as opaque.
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

Rgba Canvas::pixel(int x, int y) const { return pixels_[IndexOf(x, y)]; }

void Canvas::set_pixel(int x, int y, Rgba colour) { pixels_[IndexOf(x, y)] = colour; }

void Canvas::FillRect(int x, int y, int width, int height, Rgba colour) {
  // Compared as width > width_ - x so that a huge width cannot overflow; a zero-sized rectangle
  // passes and fills nothing.
  if (x < 0 || y < 0 || width < 0 || height < 0 || width > width_ - x || height > height_ - y) {
    throw std::out_of_range("rectangle lies outside the canvas");
  }
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) {
      pixels_[IndexOf(column, row)] = colour;
    }
  }
}

bool Canvas::IsOpaque() const {
  return std::all_of(pixels_.begin(), pixels_.end(), [](Rgba p) { return p.a == 255; });
}

std::size_t Canvas::IndexOf(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") lies outside the canvas");
  }
  // On a 4-wide canvas, (1, 2) lands at 2 * 4 + 1 = 9.
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
         static_cast<std::size_t>(x);
}

}  // namespace tessaroxa::picgen

// The RCDATA pictures of the control painting library. All opaque: the status bar
// and page control strips are drawn with white as their transparent colour.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/picgen/picture.h"

namespace tessaroxa::picgen {

namespace {

Canvas Filled(int width, int height, Rgba colour) {
  Canvas canvas(width, height);
  canvas.FillRect(0, 0, width, height, colour);
  return canvas;
}

void Outline(Canvas& canvas, int x, int y, int w, int h, Rgba colour) {
  canvas.FillRect(x, y, w, 1, colour);
  canvas.FillRect(x, y + h - 1, w, 1, colour);
  canvas.FillRect(x, y, 1, h, colour);
  canvas.FillRect(x + w - 1, y, 1, h, colour);
}

// A triangle pointing left (direction -1) or right (+1), centred on (cx, cy).
void SideTriangle(Canvas& canvas, int cx, int cy, int size, int direction, Rgba colour) {
  for (int i = 0; i < size; ++i) {
    const int x = cx + direction * (i - size / 2);
    const int half = size - 1 - i;
    canvas.FillRect(x, cy - half / 2, 1, half / 2 * 2 + 1, colour);
  }
}

// Ten 12 x 12 status icons; the panes pick them by index.
void StatusIcon(Canvas& canvas, int index) {
  const int x = index * 12;
  switch (index) {
    case 0:  // position: a cross-hair
      canvas.FillRect(x + 5, 1, 2, 10, {0, 0, 160, 255});
      canvas.FillRect(x + 1, 5, 10, 2, {0, 0, 160, 255});
      break;
    case 1:  // size: a frame with a corner grip
      Outline(canvas, x + 1, 1, 10, 10, {0, 96, 0, 255});
      canvas.FillRect(x + 7, 7, 4, 4, {0, 96, 0, 255});
      break;
    case 2:  // saved state: a disk
      canvas.FillRect(x + 1, 1, 10, 10, {32, 64, 160, 255});
      canvas.FillRect(x + 3, 1, 6, 4, {220, 220, 220, 255});
      canvas.FillRect(x + 3, 7, 6, 4, {240, 240, 240, 255});
      break;
    case 3:  // paper: a sheet with a folded corner
      Outline(canvas, x + 2, 1, 8, 10, {64, 64, 64, 255});
      canvas.FillRect(x + 7, 1, 3, 3, {160, 160, 160, 255});
      break;
    case 4:  // keyboard lamp: caps
      canvas.FillRect(x + 2, 2, 8, 8, {0, 160, 0, 255});
      break;
    case 5:  // keyboard lamp: num
      canvas.FillRect(x + 2, 2, 8, 8, {200, 160, 0, 255});
      break;
    case 6:  // keyboard lamp: scroll
      canvas.FillRect(x + 2, 2, 8, 8, {200, 0, 0, 255});
      break;
    case 7:  // insert mode: a caret
      canvas.FillRect(x + 5, 1, 2, 10, kBlack);
      canvas.FillRect(x + 3, 1, 6, 1, kBlack);
      canvas.FillRect(x + 3, 10, 6, 1, kBlack);
      break;
    case 8:  // device: a laser head
      canvas.FillRect(x + 2, 1, 8, 5, {96, 96, 96, 255});
      canvas.FillRect(x + 5, 6, 2, 5, {230, 0, 0, 255});
      break;
    default:  // printer
      canvas.FillRect(x + 1, 4, 10, 5, {96, 96, 96, 255});
      canvas.FillRect(x + 3, 1, 6, 3, {200, 200, 200, 255});
      canvas.FillRect(x + 3, 9, 6, 2, {200, 200, 200, 255});
      break;
  }
}

// A folder of 48 x 48 at x; `open` lifts the front flap.
void Folder(Canvas& canvas, int x, bool open) {
  const Rgba back{214, 168, 48, 255};
  const Rgba front{246, 208, 96, 255};
  const Rgba edge{150, 110, 20, 255};
  canvas.FillRect(x + 4, 8, 16, 6, back);
  canvas.FillRect(x + 4, 12, 40, 30, back);
  canvas.FillRect(x + 8, 14, 32, 20, kWhite);
  if (open) {
    for (int row = 0; row < 22; ++row) {
      const int shift = (21 - row) / 3;
      canvas.FillRect(x + 6 + shift, 20 + row, 38 - shift, 1, front);
    }
  } else {
    canvas.FillRect(x + 4, 18, 40, 24, front);
  }
  Outline(canvas, x + 4, 12, 40, 30, edge);
}

Canvas Eye(bool hovered) {
  Canvas canvas = Filled(60, 23, hovered ? Rgba{224, 236, 255, 255} : Rgba{236, 236, 236, 255});
  const Rgba iris = hovered ? Rgba{0, 120, 255, 255} : Rgba{40, 80, 160, 255};
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 60; ++x) {
      // An almond of half-width 26 and half-height 9, and an iris of radius 6.
      const double ex = (x - 29.5) / 26.0;
      const double ey = (y - 11.0) / 9.0;
      if (std::abs(ey) > 1.0 - ex * ex) continue;
      const double d = std::hypot(x - 29.5, y - 11.0);
      canvas.set_pixel(x, y, kWhite);
      if (d <= 6.0) canvas.set_pixel(x, y, iris);
      if (d <= 2.5) canvas.set_pixel(x, y, kBlack);
    }
  }
  Outline(canvas, 0, 0, 60, 23, hovered ? Rgba{0, 90, 200, 255} : Rgba{160, 160, 160, 255});
  return canvas;
}

}  // namespace

Picture MakeStatusbarIcons() {
  Canvas canvas = Filled(120, 12, kWhite);
  for (int i = 0; i < 10; ++i) StatusIcon(canvas, i);
  return Picture{canvas, {}};
}

Picture MakePagecontrolIcons() {
  Canvas canvas = Filled(48, 14, kWhite);
  const Rgba ink{48, 48, 96, 255};
  SideTriangle(canvas, 7, 7, 7, -1, ink);   // previous
  SideTriangle(canvas, 24, 7, 7, +1, ink);  // next
  canvas.FillRect(36, 3, 8, 8, ink);        // stop
  return Picture{canvas, {}};
}

Picture MakeDirviewIcons() {
  Canvas canvas = Filled(96, 48, kWhite);
  Folder(canvas, 0, false);
  Folder(canvas, 48, true);
  return Picture{canvas, {}};
}

Picture MakeApplicationEye1() { return Picture{Eye(false), {}}; }

Picture MakeApplicationEye2() { return Picture{Eye(true), {}}; }

Picture MakeColorBar() {
  // The hue circle from top to bottom.
  Canvas canvas(6, 32);
  for (int y = 0; y < 32; ++y) {
    const double h = y * 6.0 / 32.0;
    const double f = h - std::floor(h);
    const auto up = static_cast<std::uint8_t>(std::lround(255 * f));
    const auto down = static_cast<std::uint8_t>(255 - up);
    Rgba colour{};
    switch (static_cast<int>(h)) {
      case 0:
        colour = {255, up, 0, 255};
        break;
      case 1:
        colour = {down, 255, 0, 255};
        break;
      case 2:
        colour = {0, 255, up, 255};
        break;
      case 3:
        colour = {0, down, 255, 255};
        break;
      case 4:
        colour = {up, 0, 255, 255};
        break;
      default:
        colour = {255, 0, down, 255};
        break;
    }
    canvas.FillRect(0, y, 6, 1, colour);
  }
  return Picture{canvas, {}};
}

}  // namespace tessaroxa::picgen

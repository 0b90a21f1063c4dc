// The engraver adjustment pattern, 1 bit, 3151 x 218. Burnt on a scrap piece it lets
// the operator judge the focus (line gratings from coarse to the finest the head
// can resolve, horizontal and vertical), the backlash (vertical bars drawn so that
// each one is met from the left and from the right; a shift between their halves
// shows play) and the power response (step wedges of rising ink cover).

#include <algorithm>
#include <string>

#include "tools/picgen/picture.h"
#include "tools/picgen/recipes/bitmap_font.h"

namespace tessaroxa::picgen {
namespace {

constexpr int kWidth = 3151;
constexpr int kHeight = 218;

// A block of lines `pitch` apart, each `pitch / 2` (at least 1) thick.
void Grating(Canvas& canvas, int x, int y, int width, int height, int pitch, bool vertical) {
  const int thickness = std::max(1, pitch / 2);
  if (vertical) {
    for (int i = 0; i + thickness <= width; i += pitch)
      canvas.FillRect(x + i, y, thickness, height, kBlack);
  } else {
    for (int i = 0; i + thickness <= height; i += pitch)
      canvas.FillRect(x, y + i, width, thickness, kBlack);
  }
}

// Ordered 4 x 4 dither at `level` of 16.
void Wedge(Canvas& canvas, int x, int y, int width, int height, int level) {
  static constexpr int kOrder[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      if (kOrder[j % 4][i % 4] < level) canvas.set_pixel(x + i, y + j, kBlack);
    }
  }
}

}  // namespace

Picture MakeEngraverAdjustment() {
  Canvas canvas(kWidth, kHeight);
  canvas.FillRect(0, 0, kWidth, kHeight, kWhite);
  FrameRect(canvas, 0, 0, kWidth, kHeight, kBlack);

  // Ruler ticks every 10 pixels along the top, longer every 100.
  for (int x = 0; x < kWidth; x += 10) canvas.FillRect(x, 1, 1, x % 100 == 0 ? 14 : 6, kBlack);

  // Focus: gratings of pitch 2 to 16, vertical lines above, horizontal below.
  int x = 20;
  for (int pitch = 2; pitch <= 16; pitch += 2) {
    Grating(canvas, x, 30, 120, 70, pitch, true);
    Grating(canvas, x, 110, 120, 70, pitch, false);
    DrawText(canvas, x, 190, "PITCH " + std::to_string(pitch), kBlack, 2);
    x += 150;
  }

  // Backlash: pairs of bars, the upper half shifted one pixel more per pair.
  x = 1240;
  for (int shift = 0; shift < 8; ++shift) {
    canvas.FillRect(x, 30, 4, 75, kBlack);
    canvas.FillRect(x + shift, 105, 4, 75, kBlack);
    x += 40;
  }
  DrawText(canvas, 1240, 190, "BACKLASH", kBlack, 2);

  // Power: sixteen steps of ink cover, from empty to solid.
  x = 1600;
  for (int level = 0; level <= 16; ++level) {
    Wedge(canvas, x, 30, 80, 150, level);
    FrameRect(canvas, x, 30, 80, 150, kBlack);
    x += 90;
  }
  DrawText(canvas, 1600, 190, "POWER STEPS", kBlack, 2);
  return Picture{canvas, HotSpot{}, true};
}

}  // namespace tessaroxa::picgen

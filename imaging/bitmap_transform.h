// Transforms of rendered pictures for copying, exporting and engraving: ink boxes,
// turns by tenths of a degree, crops, speckle noise, quarter turns and mirrors.
// 24-bit pictures unless a function says otherwise.
#pragma once

#include <cstdint>
#include <random>

#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// Columns [left, right) and rows [top, bottom) that hold ink. Without ink, left and
// top are 0 and right and bottom the full size.
struct InkBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const InkBox&, const InkBox&) = default;
};

// Ink in a 24-bit picture is anything but pure white.
InkBox FindInkBox(const Pixmap& picture);
// Ink in a 1-bit picture is a 0 bit. `has_ink` tells whether there is any.
InkBox FindOneBitInkBox(const Pixmap& picture, bool& has_ink);

// The picture at 24 bits (indexed and 32-bit pictures converted).
Pixmap To24Bit(const Pixmap& picture);

// The part of the picture inside the box; the picture itself when the box is empty.
Pixmap CropTo(const Pixmap& picture, const InkBox& box);

// Turns the picture by angle_tenths / 10 degrees, counter-clockwise on screen, into
// a white picture just large enough, with bilinear sampling. The source's last
// column and row are sampled too. A multiple of 3600 returns a copy.
Pixmap RotateTenths(const Pixmap& picture, int angle_tenths);

// Sparse white speckles at the top growing dense towards the bottom; `level` adds
// its share on every row. Level 0 or less changes nothing.
void AddSpeckleNoise(Pixmap& picture, int level, std::mt19937& random);

// Quarter turns and mirrors of the rotate-mirror flags' low nibble (1 counter-
// clockwise, 2 clockwise, 3 half turn, 4 mirror left-right, 5 flip top-bottom;
// others none).
Pixmap TurnOrMirror(const Pixmap& picture, int nibble);

Pixmap MirrorLeftRight(const Pixmap& picture);

// The box's area of a 1-bit picture as a new 1-bit picture with the same table.
Pixmap CropOneBit(const Pixmap& picture, const InkBox& box);

}  // namespace tessaroxa::imaging

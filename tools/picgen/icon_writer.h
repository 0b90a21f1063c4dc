#pragma once

#include <span>

#include "tools/picgen/byte_append.h"
#include "tools/picgen/canvas.h"
#include "tools/picgen/picture.h"

namespace tessaroxa::picgen {

// Sides of an icon or cursor image are 1..256 pixels (256 is stored as 0).
inline constexpr int kMaxIconSide = 256;

// A Windows .ico file with one 32-bit image per canvas, in the given order.
// Throws std::invalid_argument for no images or a side outside 1..256.
Bytes WriteIco(std::span<const Canvas> images);

// A Windows .cur file; each entry stores its picture's hot spot, which must lie
// inside that picture. Throws std::invalid_argument as WriteIco does, and for a
// hot spot outside the picture.
Bytes WriteCur(std::span<const Picture> images);

}  // namespace tessaroxa::picgen

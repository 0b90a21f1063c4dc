#pragma once

#include "tools/picgen/canvas.h"

namespace tessaroxa::picgen {

// The pixel a cursor points with, counted from the top-left corner.
struct HotSpot {
  int x = 0;
  int y = 0;
};

// What a recipe produces. Only cursor files use the hot spot.
struct Picture {
  Canvas canvas;
  HotSpot hot_spot;
};

}  // namespace tessaroxa::picgen

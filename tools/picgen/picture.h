#pragma once

#include "tools/picgen/canvas.h"

namespace tessaroxa::picgen {

// The pixel a cursor points with, counted from the top-left corner.
struct HotSpot {
  int x = 0;
  int y = 0;
};

// What a recipe produces. Only cursor files use the hot spot. A one-bit picture is
// written to PNG as 1-bit grey (dark pixels black, the rest white), so that it
// decodes as a 1-bit bitmap.
struct Picture {
  Canvas canvas;
  HotSpot hot_spot;
  bool one_bit = false;
};

}  // namespace tessaroxa::picgen

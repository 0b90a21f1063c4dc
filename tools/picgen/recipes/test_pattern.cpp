// A small picture for the tests and the build's own resource checks. The four
// squares differ in colour and one is translucent, so a flipped, mirrored or
// channel-swapped encoding shows; the border around them stays transparent.

#include "tools/picgen/picture.h"

namespace tessaroxa::picgen {

Picture MakeTestPattern() {
  Canvas canvas(32, 32);
  canvas.FillRect(2, 2, 12, 12, {255, 0, 0, 255});
  canvas.FillRect(18, 2, 12, 12, {0, 255, 0, 255});
  canvas.FillRect(2, 18, 12, 12, {0, 0, 255, 255});
  canvas.FillRect(18, 18, 12, 12, {255, 255, 255, 128});
  // Off the diagonal, so a swap of x and y in a writer shows.
  return Picture{canvas, HotSpot{3, 7}};
}

}  // namespace tessaroxa::picgen

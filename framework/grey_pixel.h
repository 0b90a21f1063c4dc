// The grey that disabled menu and tool images are drawn in.
#pragma once

#include <cstdint>

namespace tessaroxa::framework {

// trunc(0.30 R + 0.59 G + 0.11 B + 0.1); the 0.1 keeps white at 255 despite the
// weights' rounding in binary.
inline uint8_t GreyOf(uint8_t red, uint8_t green, uint8_t blue) {
  double grey = 0.30 * red + 0.59 * green + 0.11 * blue + 0.1;
  return grey >= 255.0 ? 255 : static_cast<uint8_t>(grey);
}

}  // namespace tessaroxa::framework

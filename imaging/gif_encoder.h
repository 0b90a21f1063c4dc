// GIF writing through giflib. Built only where giflib is (the Windows builds).
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// The palette and indices of a 24-bit picture: its own colours when there are at
// most 256, otherwise giflib's median-cut palette with every pixel mapped to the
// nearest palette colour, without dithering. False for any other depth.
bool QuantizeToPalette(const Pixmap& picture, Pixmap& indexed);

// A 24-bit picture as a GIF89a of one image. With `white_transparent`, a white
// palette entry is named transparent. No resolution is stored. False for any other
// depth or a side over 65535.
bool EncodeGif(const Pixmap& picture, bool white_transparent, std::vector<std::uint8_t>& gif);

}  // namespace tessaroxa::imaging

// GIF through giflib. Built only where giflib is (the Windows builds).
#pragma once

#include <cstdint>
#include <span>

#include "imaging/picture_limit.h"
#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// The first image of a GIF as an 8-bit picture of the logical screen: the screen's
// background colour, with the image drawn at its place (its transparent colour
// left out). kTooLarge when the screen or the image is beyond the picture limit: the
// image is decoded whole even where it leaves the screen, so both are bounded.
PictureResult DecodeGif(std::span<const std::uint8_t> gif, Pixmap& picture,
                        std::size_t max_pixel_bytes = kMaxPictureBytes);

}  // namespace tessaroxa::imaging

#pragma once

#include <cstdint>
#include <span>

#include "imaging/picture_limit.h"
#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// Decodes the first image of a little-endian baseline TIFF file (uncompressed or LZW
// strips, chunky samples). Grey and bilevel pictures come back as 1, 4 or 8 bits
// with a grey palette; RGB, RGBA and colour-mapped pictures as 24 bits. A picture
// in a compression this reader does not decode comes back white at its size.
// kDamaged for a file that is short, lies about a size or offset, or has a depth or
// layout the reader does not handle; kTooLarge beyond the picture limit.
PictureResult ReadTiff(std::span<const std::uint8_t> file, Pixmap& picture,
                       std::size_t max_pixel_bytes = kMaxPictureBytes);

// A 16-bit colour-map component as 8 bits, linearly: v / 257, rounded.
std::uint8_t TiffColourMapComponent(std::uint16_t value);

}  // namespace tessaroxa::imaging

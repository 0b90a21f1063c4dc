#pragma once

#include <cstdint>
#include <span>

#include "imaging/picture_limit.h"
#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// Decodes a run-length PCX picture in the file's own depth: 1 bit x 1 plane as a
// black-and-white 1-bit picture, 1 bit x 4 planes as 4 bits with the 16-colour
// palette, 8 bits x 1 plane as 8 bits with the 256-colour palette, 8 bits x 3
// planes as 24 bits. kDamaged for a file that is short, lies about its sizes, or has
// another depth; kTooLarge beyond the picture limit.
PictureResult ReadPcx(std::span<const std::uint8_t> file, Pixmap& picture,
                      std::size_t max_pixel_bytes = kMaxPictureBytes);

}  // namespace tessaroxa::imaging

// PNG through libpng. Built only where libpng is (the Windows builds).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/picture_limit.h"
#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// Decodes a PNG stream by its header: bit depth 1 gives 1 bit per pixel, 2 or 4
// give 4 bits, an 8-bit palette picture 8 bits, grey or RGB of 8 or 16 bits 24
// bits, and a picture with an alpha channel 32 bits, its colours drawn with their
// alpha onto black (the alpha kept in the fourth byte). kTooLarge beyond the picture
// limit, kDamaged for a damaged stream.
PictureResult DecodePng(std::span<const std::uint8_t> png, Pixmap& picture,
                        std::size_t max_pixel_bytes = kMaxPictureBytes);

// Encodes a picture of 1, 4, 8 or 24 bits at compression level 9, with white as the
// transparent colour: palette pictures keep their depth and mark white entries
// transparent, 24-bit pictures name white in a tRNS chunk.
bool EncodePng(const Pixmap& picture, std::vector<std::uint8_t>& png);

// What the picture saver adds to the PngBlock form: white transparent or not, and a
// physical-size chunk in pixels per metre on both axes when it is not 0.
struct PngOptions {
  bool white_transparent = true;
  std::uint32_t pixels_per_metre = 0;
};
bool EncodePng(const Pixmap& picture, const PngOptions& options, std::vector<std::uint8_t>& png);

}  // namespace tessaroxa::imaging

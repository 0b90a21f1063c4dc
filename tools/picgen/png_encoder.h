#pragma once

#include <array>
#include <cstdint>

#include "tools/picgen/byte_append.h"
#include "tools/picgen/canvas.h"

namespace tessaroxa::picgen {

inline constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 0x50, 0x4E, 0x47,
                                                              0x0D, 0x0A, 0x1A, 0x0A};

// A complete PNG stream: 8-bit RGBA (colour type 6), or RGB (colour type 2) when
// every pixel is opaque, deflated at level 9. Throws std::invalid_argument for an
// empty canvas, which PNG cannot express.
Bytes EncodePng(const Canvas& canvas);

// A 1-bit grey PNG: a pixel whose red, green and blue add up to less than 384 is
// black, every other pixel white; alpha is ignored. Throws as EncodePng does.
Bytes EncodePng1Bit(const Canvas& canvas);

}  // namespace tessaroxa::picgen

// Fingerprint textures: a base pattern turned into many by an invert flag and one
// of nine geometric transforms, all on 1-bit pictures.
#pragma once

#include <cstdint>

#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// The upper 16 bits of a fingerprint code: transform in bits 0-11, invert in bit 15.
inline constexpr std::uint32_t kFingerprintInvertBit = 0x8000;
inline constexpr std::uint32_t kFingerprintTransformMask = 0xFFF;

// The picture at 1 bit per pixel with the colour table [black, white]: white pixels
// stay white and every other colour becomes black, after inverting every colour
// first when `invert` is set. Empty on failure.
Pixmap ToOneBit(const Pixmap& picture, bool invert);

// Transform 0-8 of a 1-bit [black, white] picture (8 and above change nothing):
// 1 flip top-bottom, 2 mirror about the main diagonal, 3 mirror left-right, 4 mirror
// about the other diagonal, 5 quarter turn counter-clockwise, 6 half turn, 7 quarter
// turn clockwise. Empty on failure.
Pixmap TransformOneBit(const Pixmap& picture, std::uint32_t transform);

// The whole transform word (upper 16 bits of a code, not 0): inversion, the 1-bit
// form, then the transform.
Pixmap ApplyFingerprintWord(const Pixmap& picture, std::uint32_t word);

}  // namespace tessaroxa::imaging

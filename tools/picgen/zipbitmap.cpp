/*
 * Copies the PNG and overwrites its first four bytes with kZipBitmapMagic after checking that the
 * full eight-byte signature is present. The length and all later bytes stay the same.
 */
#include "tools/picgen/zipbitmap.h"

#include <algorithm>
#include <stdexcept>

#include "tools/picgen/png_encoder.h"

namespace tessaroxa::picgen {

Bytes PackZipBitmap(std::span<const std::uint8_t> png) {
  if (png.size() < kPngSignature.size() ||
      !std::equal(kPngSignature.begin(), kPngSignature.end(), png.begin())) {
    throw std::invalid_argument("input does not start with the PNG signature");
  }
  Bytes packed(png.begin(), png.end());
  std::copy(kZipBitmapMagic.begin(), kZipBitmapMagic.end(), packed.begin());
  return packed;
}

}  // namespace tessaroxa::picgen

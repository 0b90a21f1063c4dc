/*
 * Turns a picture of any pixmap depth into a 1-bit black-and-white one and then maps it through a
 * fixed set of flips, mirrors and turns. ToOneBit reads each pixel's colour through ColourAt and
 * keeps only pure white. ApplyFingerprintWord feeds that result into TransformOneBit, which moves
 * each white bit to the place Destination gives.
 */
#include "imaging/fingerprint_transform.h"

#include <utility>

namespace tessaroxa::imaging {
namespace {

const std::vector<Rgb> kBlackWhite = {{0, 0, 0}, {255, 255, 255}};

bool BitAt(const Pixmap& picture, int x, int y) {
  // Bits run high to low within a byte: x = 10 is bit 5 of byte 1.
  return (picture.Row(y)[x / 8] >> (7 - x % 8)) & 1;
}

void SetBit(Pixmap& picture, int x, int y) {
  picture.Row(y)[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

Rgb ColourAt(const Pixmap& picture, int x, int y) {
  const std::uint8_t* row = picture.Row(y);
  if (picture.bits_per_pixel >= 24) {
    const std::uint8_t* p = row + static_cast<std::size_t>(x) * (picture.bits_per_pixel / 8);
    // Direct pixels are stored blue, green, red; at 32 bits each pixel steps 4 bytes and the
    // fourth is ignored.
    return {p[2], p[1], p[0]};
  }
  const std::uint8_t index = IndexAt(row, x, picture.bits_per_pixel);
  return index < picture.palette.size() ? picture.palette[index] : Rgb{};
}

bool IsWhite(Rgb colour, bool invert) {
  if (invert)
    colour = {static_cast<std::uint8_t>(255 - colour.r), static_cast<std::uint8_t>(255 - colour.g),
              static_cast<std::uint8_t>(255 - colour.b)};
  return colour.r == 255 && colour.g == 255 && colour.b == 255;
}

// Where source pixel (x, y) of a W x H picture goes.
std::pair<int, int> Destination(std::uint32_t transform, int x, int y, int w, int h) {
  // Transform 2 on a 3 x 2 picture sends (2, 0) to (0, 2) in a 2 x 3 result; values 8 and above
  // fall to the default and keep every pixel in place.
  switch (transform) {
    case 1:
      return {x, h - 1 - y};
    case 2:
      return {y, x};
    case 3:
      return {w - 1 - x, y};
    case 4:
      return {h - 1 - y, w - 1 - x};
    case 5:
      return {y, w - 1 - x};
    case 6:
      return {w - 1 - x, h - 1 - y};
    case 7:
      return {h - 1 - y, x};
    default:
      return {x, y};
  }
}

bool SwapsSides(std::uint32_t transform) {
  return transform == 2 || transform == 4 || transform == 5 || transform == 7;
}

}  // namespace

Pixmap ToOneBit(const Pixmap& picture, bool invert) {
  Pixmap out;
  if (!IsPixmapDepth(picture.bits_per_pixel) ||
      !AllocatePixmap(out, static_cast<std::uint64_t>(picture.width),
                      static_cast<std::uint64_t>(picture.height), 1)) {
    return {};
  }
  out.palette = kBlackWhite;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (IsWhite(ColourAt(picture, x, y), invert)) SetBit(out, x, y);
    }
  }
  return out;
}

Pixmap TransformOneBit(const Pixmap& picture, std::uint32_t transform) {
  if (picture.bits_per_pixel != 1) return {};
  const bool swap = SwapsSides(transform);
  // For the four side-swapping transforms the result is the source's height wide and its width
  // tall.
  const int width = swap ? picture.height : picture.width;
  const int height = swap ? picture.width : picture.height;
  Pixmap out;
  if (!AllocatePixmap(out, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height),
                      1)) {
    return {};
  }
  out.palette = picture.palette;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Only set bits are moved; SetBit only ORs, so every pixel left unset keeps the value of the
      // fresh allocation.
      if (!BitAt(picture, x, y)) continue;
      const auto [dx, dy] = Destination(transform, x, y, picture.width, picture.height);
      SetBit(out, dx, dy);
    }
  }
  return out;
}

Pixmap ApplyFingerprintWord(const Pixmap& picture, std::uint32_t word) {
  const Pixmap one_bit = ToOneBit(picture, (word & kFingerprintInvertBit) != 0);
  if (one_bit.pixels.empty()) return {};
  return TransformOneBit(one_bit, word & kFingerprintTransformMask);
}

}  // namespace tessaroxa::imaging

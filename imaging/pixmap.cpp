/*
 * Sizes, reads and converts Pixmap buffers. AllocatePixmap sets width, height, depth and the
 * DIB-padded stride together and holds the total against a byte ceiling. The converters allocate
 * their output through it and fill it row by row. IndexAt unpacks 1-, 4- and 8-bit indices, most
 * significant bits first.
 */
#include "imaging/pixmap.h"

#include <limits>

#include "common/dib_stride.h"

namespace tessaroxa::imaging {

bool IsPixmapDepth(int bits_per_pixel) {
  switch (bits_per_pixel) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

std::size_t PackedRowBytes(std::uint64_t width, int bits_per_pixel) {
  // The width limit keeps width x bits within 64 bits; for example, width 10 at 1 bit gives (10 +
  // 7) / 8 = 2 bytes.
  if (bits_per_pixel <= 0 || width > std::numeric_limits<std::uint32_t>::max()) return 0;
  return static_cast<std::size_t>((width * static_cast<std::uint64_t>(bits_per_pixel) + 7) / 8);
}

bool AllocatePixmap(Pixmap& pixmap, std::uint64_t width, std::uint64_t height, int bits_per_pixel,
                    std::uint8_t fill, std::size_t max_bytes) {
  // Resetting first means that every failing return leaves an empty pixmap.
  pixmap = Pixmap{};
  if (!IsPixmapDepth(bits_per_pixel) || width == 0 || height == 0) return false;
  if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max())
    return false;
  const std::uint64_t stride = DibRowStride(width, bits_per_pixel);
  if (stride == 0) return false;
  // Comparing against max_bytes / height refuses an oversized buffer without computing stride x
  // height, which could overflow.
  if (stride > max_bytes / height) return false;
  pixmap.width = static_cast<int>(width);
  pixmap.height = static_cast<int>(height);
  pixmap.bits_per_pixel = bits_per_pixel;
  pixmap.stride = static_cast<std::size_t>(stride);
  pixmap.pixels.assign(static_cast<std::size_t>(stride * height), fill);
  return true;
}

std::uint8_t IndexAt(const std::uint8_t* row, int x, int bits_per_pixel) {
  switch (bits_per_pixel) {
    case 1:
      // Bit 7 holds the first pixel of each byte: x = 9 reads byte 1, shifted right by 6.
      return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
      // An even x takes the high nibble, an odd x the low one.
      return (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
    default:
      return row[x];
  }
}

Pixmap ExpandToRgb24(const Pixmap& indexed) {
  Pixmap out;
  if (!AllocatePixmap(out, indexed.width, indexed.height, 24)) return out;
  for (int y = 0; y < indexed.height; ++y) {
    const std::uint8_t* src = indexed.Row(y);
    std::uint8_t* dst = out.Row(y);
    for (int x = 0; x < indexed.width; ++x) {
      const std::uint8_t index = IndexAt(src, x, indexed.bits_per_pixel);
      const Rgb colour = index < indexed.palette.size() ? indexed.palette[index] : Rgb{};
      dst[3 * x] = colour.b;
      dst[3 * x + 1] = colour.g;
      dst[3 * x + 2] = colour.r;
    }
  }
  return out;
}

Pixmap DropFourthByte(const Pixmap& picture) {
  Pixmap out;
  if (!AllocatePixmap(out, picture.width, picture.height, 24)) return out;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* src = picture.Row(y);
    std::uint8_t* dst = out.Row(y);
    for (int x = 0; x < picture.width; ++x) {
      // A 32-bit pixel keeps B, G, R in its first three bytes, so they copy straight across.
      dst[3 * x] = src[4 * x];
      dst[3 * x + 1] = src[4 * x + 1];
      dst[3 * x + 2] = src[4 * x + 2];
    }
  }
  return out;
}

}  // namespace tessaroxa::imaging

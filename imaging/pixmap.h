// Decoded pixels without a platform bitmap: what the codecs produce and take. Rows
// run top-down and each row is padded to a multiple of four bytes, so a row maps
// one to one onto a row of a Windows DIB. 24-bit pixels are B, G, R; 32-bit pixels
// B, G, R, A; pictures of 1, 4 and 8 bits index `palette`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessaroxa::imaging {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The largest pixel buffer made for a bitmap the system drew itself (renders and
// their transforms, on their way to a file). Pictures from outside are held to the
// smaller picture limit (picture_limit.h); this one only keeps a damaged handle or a
// miscomputed size from asking for more than the 32-bit program could ever hold.
inline constexpr std::size_t kMaxPixmapBytes = std::size_t{256} << 20;

struct Pixmap {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;
  std::size_t stride = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> pixels;

  std::uint8_t* Row(int y) { return pixels.data() + stride * static_cast<std::size_t>(y); }
  const std::uint8_t* Row(int y) const {
    return pixels.data() + stride * static_cast<std::size_t>(y);
  }
};

// True for the depths a Pixmap holds: 1, 4, 8, 24 and 32 bits per pixel.
bool IsPixmapDepth(int bits_per_pixel);

// Bytes of one packed row (no padding); 0 when it overflows.
std::size_t PackedRowBytes(std::uint64_t width, int bits_per_pixel);

// Sizes `pixmap` for width x height at 1, 4, 8, 24 or 32 bits per pixel with every
// byte set to `fill`. False, leaving it empty, for a size of 0, an unsupported
// depth, or a buffer larger than `max_bytes`.
bool AllocatePixmap(Pixmap& pixmap, std::uint64_t width, std::uint64_t height, int bits_per_pixel,
                    std::uint8_t fill = 0, std::size_t max_bytes = kMaxPixmapBytes);

// An indexed picture of 1, 4 or 8 bits as 24 bits through its palette (an index
// past the palette is black).
Pixmap ExpandToRgb24(const Pixmap& indexed);

// A 32-bit picture as 24 bits (the fourth byte is dropped).
Pixmap DropFourthByte(const Pixmap& picture);

// The colour index of pixel x in an indexed row.
std::uint8_t IndexAt(const std::uint8_t* row, int x, int bits_per_pixel);

}  // namespace tessaroxa::imaging

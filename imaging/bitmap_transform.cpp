/*
 * Implements transforms on pictures held three bytes a pixel and reached through Row, plus an ink
 * box and a crop for 1-bit pictures that work a byte at a time. FindInkBox and FindOneBitInkBox
 * return boxes that CropTo and CropOneBit then take. RotateTenths and TurnOrMirror each build a
 * new white picture and copy or sample the source into it. AddSpeckleNoise changes the picture in
 * place using the caller's generator. To24Bit passes other depths to the converters.
 */
#include "imaging/bitmap_transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include "common/numeric.h"

namespace tessaroxa::imaging {
namespace {

const std::uint8_t* Pixel(const Pixmap& p, int x, int y) {
  return p.Row(y) + 3 * static_cast<std::size_t>(x);
}
std::uint8_t* Pixel(Pixmap& p, int x, int y) { return p.Row(y) + 3 * static_cast<std::size_t>(x); }

bool IsInk(const Pixmap& p, int x, int y) {
  const std::uint8_t* px = Pixel(p, x, y);
  // 765 is 3 × 255, so any channel below 255 counts as ink.
  return px[0] + px[1] + px[2] < 765;
}

// Filled with 255 bytes. RotateTenths and TurnOrMirror test pixels.empty() on the result before
// writing to it.
Pixmap White24(int width, int height) {
  Pixmap out;
  AllocatePixmap(out, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), 24,
                 255);
  return out;
}

void CopyPixel(const Pixmap& from, int x, int y, Pixmap& to, int tx, int ty) {
  std::memcpy(Pixel(to, tx, ty), Pixel(from, x, y), 3);
}

// The bounds of the rows (or columns) for which `has_ink(i)` holds.
template <typename HasInk>
void Bounds(int count, HasInk has_ink, int& first, int& end) {
  // With no ink, the range stays [0, count), which matches InkBox's no-ink rule. Example: count 5
  // with ink at 1 and 3 gives first 1 and end 4.
  first = 0;
  end = count;
  int i = 0;
  while (i < count && !has_ink(i)) ++i;
  if (i == count) return;
  first = i;
  int j = count - 1;
  while (j > first && !has_ink(j)) --j;
  end = j + 1;
}

template <typename InkAt>
InkBox BoxOf(int width, int height, InkAt ink_at) {
  InkBox box;
  // Rows give top and bottom, and columns give left and right. Each test scans a whole line, so a
  // blank picture costs width × height tests per pass.
  Bounds(
      height,
      [&](int y) {
        for (int x = 0; x < width; ++x)
          if (ink_at(x, y)) return true;
        return false;
      },
      box.top, box.bottom);
  Bounds(
      width,
      [&](int x) {
        for (int y = 0; y < height; ++y)
          if (ink_at(x, y)) return true;
        return false;
      },
      box.left, box.right);
  return box;
}

// The ink of byte `index` of a 1-bit row `width` pixels wide, one bit a pixel: ink is a
// 0 pixel; the padding after the last pixel counts as none.
std::uint8_t InkBits(const std::uint8_t* row, int index, int width) {
  // Inverts the byte so ink bits become 1; the leftmost pixel is the high bit. Example: width 10,
  // index 1 gives rest 2 and mask 0xFF << 6 = 0xC0, which keeps only pixels 8 and 9.
  auto ink = static_cast<std::uint8_t>(~row[index]);
  const int rest = width - 8 * index;
  if (rest < 8) ink &= static_cast<std::uint8_t>(0xFF << (8 - rest));
  return ink;
}

}  // namespace

InkBox FindInkBox(const Pixmap& picture) {
  return BoxOf(picture.width, picture.height, [&](int x, int y) { return IsInk(picture, x, y); });
}

InkBox FindOneBitInkBox(const Pixmap& picture, bool& has_ink) {
  // A byte at a time: engraving pictures run to tens of millions of pixels.
  has_ink = false;
  const int bytes = (picture.width + 7) / 8;
  // Starts with left at the width and top at -1, meaning no ink row seen yet. The min and max
  // calls below then tighten the box.
  InkBox box{picture.width, -1, 0, 0};
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* row = picture.Row(y);
    int first = 0;
    while (first < bytes && InkBits(row, first, picture.width) == 0) ++first;
    if (first == bytes) continue;
    if (box.top < 0) box.top = y;
    box.bottom = y + 1;
    // Leading zeros of the first ink byte give the leftmost ink pixel. Example: byte 2 with ink
    // bits 0x20 gives 16 + 2 = 18.
    box.left = std::min(box.left, 8 * first + std::countl_zero(InkBits(row, first, picture.width)));
    int last = bytes - 1;
    while (InkBits(row, last, picture.width) == 0) --last;
    // The right edge is exclusive. Example: byte 2 with 0x20 has 5 trailing zeros, so 16 + 8 - 5 =
    // 19, one past pixel 18.
    box.right = std::max(box.right, 8 * last + 8 - std::countr_zero(InkBits(row, last, picture.width)));
  }
  // With no ink, the box is the whole picture and has_ink stays false.
  if (box.top < 0) return InkBox{0, 0, picture.width, picture.height};
  has_ink = true;
  return box;
}

Pixmap To24Bit(const Pixmap& picture) {
  if (picture.bits_per_pixel == 24) return picture;
  if (picture.bits_per_pixel == 32) return DropFourthByte(picture);
  return ExpandToRgb24(picture);
}

Pixmap CropTo(const Pixmap& picture, const InkBox& box) {
  // Each row copy reads out.width pixels from box.left, so the box must lie within the picture.
  if (box.left >= box.right || box.top >= box.bottom) return picture;
  Pixmap out = White24(box.right - box.left, box.bottom - box.top);
  for (int y = box.top; y < box.bottom; ++y) {
    std::memcpy(out.Row(y - box.top), Pixel(picture, box.left, y),
                3 * static_cast<std::size_t>(out.width));
  }
  return out;
}

Pixmap RotateTenths(const Pixmap& picture, int angle_tenths) {
  if (angle_tenths % 3600 == 0) return picture;
  // Converts tenths of a degree to radians. Example: 900 gives π/2.
  const float theta = static_cast<float>(angle_tenths) * std::numbers::pi_v<float> / 1800.0f;
  const float c = std::cos(theta);
  const float s = std::sin(theta);
  const int w = picture.width;
  const int h = picture.height;
  // This is the bounding box of the turned rectangle. Example: 100×50 at 900 has c ≈ 0 and s = 1,
  // which gives 50×100.
  const int new_w = static_cast<int>(Round(std::fabs(c * w) + std::fabs(s * h)));
  const int new_h = static_cast<int>(Round(std::fabs(s * w) + std::fabs(c * h)));
  Pixmap out = White24(new_w, new_h);
  if (out.pixels.empty()) return out;
  // Both centres use pixel coordinates, so the picture turns about the middle of each image.
  const float cx = (w - 1) / 2.0f;
  const float cy = (h - 1) / 2.0f;
  const float dx = (new_w - 1) / 2.0f;
  const float dy = (new_h - 1) / 2.0f;
  // Points a rounding error outside the picture still take its edge pixels.
  constexpr float kSlack = 1e-3f;
  for (int y = 0; y < new_h; ++y) {
    for (int x = 0; x < new_w; ++x) {
      // Maps backwards: each target pixel looks up its source point, so every output pixel is
      // visited once and none is left unfilled inside the turned picture.
      float sx = (x - dx) * c - (y - dy) * s + cx;
      float sy = (x - dx) * s + (y - dy) * c + cy;
      // Points outside the source stay white.
      if (sx < -kSlack || sy < -kSlack || sx > w - 1 + kSlack || sy > h - 1 + kSlack) continue;
      sx = std::clamp(sx, 0.0f, static_cast<float>(w - 1));
      sy = std::clamp(sy, 0.0f, static_cast<float>(h - 1));
      // The clamp makes sx and sy non-negative, so truncation acts as floor.
      const int left = static_cast<int>(sx);
      const int top = static_cast<int>(sy);
      const float fx = sx - left;
      const float fy = sy - top;
      // At the last column or row, the neighbour repeats the edge pixel.
      const int right = std::min(left + 1, w - 1);
      const int below = std::min(top + 1, h - 1);
      const std::uint8_t* p00 = Pixel(picture, left, top);
      const std::uint8_t* p01 = Pixel(picture, left, below);
      const std::uint8_t* p10 = Pixel(picture, right, top);
      const std::uint8_t* p11 = Pixel(picture, right, below);
      std::uint8_t* target = Pixel(out, x, y);
      for (int ch = 0; ch < 3; ++ch) {
        // The four bilinear weights sum to 1. Example: fx 0.25 and fy 0 give 0.75·p00 + 0.25·p10.
        const float value = p00[ch] * (1 - fx) * (1 - fy) + p01[ch] * (1 - fx) * fy +
                            p10[ch] * fx * (1 - fy) + p11[ch] * fx * fy;
        target[ch] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(Round(value), 0, 255));
      }
    }
  }
  return out;
}

void AddSpeckleNoise(Pixmap& picture, int level, std::mt19937& random) {
  if (level <= 0 || picture.height <= 0) return;
  std::uniform_int_distribution<int> draw(0, 254);
  // The row threshold falls from 255 at the top towards 35 at the bottom.
  const double growth = 220.0 / picture.height;
  double t = 0;
  for (int y = 0; y < picture.height; ++y) {
    // Example for height 100, row 50: t is 110 and the threshold is 145, so r2 whitens about 109
    // in 255 pixels. Row 0's threshold of 255 is never exceeded, so there only `level` acts.
    const int row_threshold = 255 - static_cast<int>(Trunc(t));
    for (int x = 0; x < picture.width; ++x) {
      const int r1 = draw(random);
      const int r2 = draw(random);
      // Every pixel draws twice, so how far the generator advances depends only on the picture's
      // size. Example: level 10 lets r1 values 246..254 whiten 9 in 255 pixels.
      if (r1 > 255 - level || r2 > row_threshold) std::memset(Pixel(picture, x, y), 255, 3);
    }
    t += growth;
  }
}

Pixmap TurnOrMirror(const Pixmap& picture, int nibble) {
  const int w = picture.width;
  const int h = picture.height;
  // Quarter turns swap the width and height.
  const bool swaps = nibble == 1 || nibble == 2;
  if (nibble < 1 || nibble > 5) return picture;
  Pixmap out = White24(swaps ? h : w, swaps ? w : h);
  if (out.pixels.empty()) return out;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      switch (nibble) {
        case 1:
          // (x, y) moves to (y, w-1-x). The top-right corner goes to (0, 0), which is
          // counter-clockwise.
          CopyPixel(picture, x, y, out, y, w - 1 - x);
          break;
        case 2:
          // (x, y) moves to (h-1-y, x). The top-left corner goes to the top right, which is
          // clockwise.
          CopyPixel(picture, x, y, out, h - 1 - y, x);
          break;
        case 3:
          CopyPixel(picture, x, y, out, w - 1 - x, h - 1 - y);
          break;
        case 4:
          CopyPixel(picture, x, y, out, w - 1 - x, y);
          break;
        default:
          CopyPixel(picture, x, y, out, x, h - 1 - y);
          break;
      }
    }
  }
  return out;
}

Pixmap MirrorLeftRight(const Pixmap& picture) { return TurnOrMirror(picture, 4); }

Pixmap CropOneBit(const Pixmap& picture, const InkBox& box) {
  Pixmap out;
  // An allocation failure returns an empty picture.
  if (!AllocatePixmap(out, static_cast<std::uint64_t>(box.right - box.left),
                      static_cast<std::uint64_t>(box.bottom - box.top), 1)) {
    return {};
  }
  out.palette = picture.palette;
  if (out.width <= 0 || out.height <= 0) return out;
  // Whole bytes shifted into place; the bits after the box's last column stay 0.
  const int shift = box.left % 8;
  const std::size_t first = static_cast<std::size_t>(box.left / 8);
  const std::size_t out_bytes = (static_cast<std::size_t>(out.width) + 7) / 8;
  // rest is the number of pixels in the last output byte. Example: width 10 gives 2 bytes, rest 2
  // and mask 0xC0.
  const int rest = out.width - 8 * static_cast<int>(out_bytes - 1);
  const auto last_mask = static_cast<std::uint8_t>(0xFF << (8 - rest));
  for (int y = box.top; y < box.bottom; ++y) {
    const std::uint8_t* from = picture.Row(y) + first;
    const std::size_t available = picture.stride - first;
    std::uint8_t* to = out.Row(y - box.top);
    for (std::size_t j = 0; j < out_bytes; ++j) {
      const unsigned high = from[j];
      // At the end of the stride, the next byte is taken as 0 rather than read past the row.
      const unsigned low = j + 1 < available ? from[j + 1] : 0;
      to[j] = static_cast<std::uint8_t>(shift == 0 ? high : (high << shift | low >> (8 - shift)));
    }
    to[out_bytes - 1] &= last_mask;
  }
  return out;
}

}  // namespace tessaroxa::imaging

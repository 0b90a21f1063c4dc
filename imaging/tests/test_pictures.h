// Small pictures and hand-made files for the codec tests.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/byte_writer.h"
#include "imaging/pixmap.h"

namespace tessaroxa::imaging::test_support {

// The picture's pixels as R, G, B bytes, top-down, as the image tools write raw RGB.
inline Bytes RgbBytes(const Pixmap& picture) {
  const Pixmap rgb = picture.bits_per_pixel == 24 ? picture : ExpandToRgb24(picture);
  Bytes out;
  for (int y = 0; y < rgb.height; ++y) {
    for (int x = 0; x < rgb.width; ++x) {
      const std::uint8_t* px = rgb.Row(y) + 3 * x;
      out.insert(out.end(), {px[2], px[1], px[0]});
    }
  }
  return out;
}

// A 24-bit picture whose every pixel differs from its neighbours.
inline Pixmap GradientPicture(int width, int height) {
  Pixmap p;
  AllocatePixmap(p, width, height, 24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* px = p.Row(y) + 3 * x;
      px[0] = static_cast<std::uint8_t>(x * 7 + y);
      px[1] = static_cast<std::uint8_t>(y * 3);
      px[2] = static_cast<std::uint8_t>(x ^ y);
    }
  }
  return p;
}

inline bool SamePixels(const Pixmap& a, const Pixmap& b) {
  if (a.width != b.width || a.height != b.height || a.bits_per_pixel != b.bits_per_pixel)
    return false;
  const std::size_t packed = PackedRowBytes(static_cast<std::uint64_t>(a.width), a.bits_per_pixel);
  for (int y = 0; y < a.height; ++y) {
    if (!std::equal(a.Row(y), a.Row(y) + packed, b.Row(y))) return false;
  }
  return true;
}

// A little-endian TIFF with one directory at 8 and free-form data after it.
struct TiffEntry {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t count;
  std::uint32_t value;
};

inline Bytes MakeTiff(const std::vector<TiffEntry>& entries, const Bytes& data_after_directory) {
  Bytes out = {0x49, 0x49, 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00};
  AppendU16Le(out, static_cast<std::uint16_t>(entries.size()));
  for (const TiffEntry& e : entries) {
    AppendU16Le(out, e.tag);
    AppendU16Le(out, e.type);
    AppendU32Le(out, e.count);
    AppendU32Le(out, e.value);
  }
  AppendU32Le(out, 0);
  out.insert(out.end(), data_after_directory.begin(), data_after_directory.end());
  return out;
}

// Where MakeTiff's data starts for `entry_count` entries.
inline std::uint32_t TiffDataOffset(std::size_t entry_count) {
  return static_cast<std::uint32_t>(8 + 2 + 12 * entry_count + 4);
}

}  // namespace tessaroxa::imaging::test_support

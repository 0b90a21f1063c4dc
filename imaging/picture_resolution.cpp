/*
 * Writes BMP files and patches the resolution stored in JPEG and EMF data. WriteBmp builds a
 * bottom-up BMP from a pixmap at a given number of pixels per metre. SetJfifDensity rewrites a
 * JFIF segment's density in place. CorrectMetafileResolution rescales an EMF header so that its
 * device resolution reads as the requested dpi.
 */
#include "imaging/picture_resolution.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "common/numeric.h"
#include "imaging/byte_writer.h"
#include "imaging/metafile_records.h"

namespace tessaroxa::imaging {

namespace {

constexpr std::uint32_t kEmfHeaderRecord = 1;
constexpr std::size_t kFrameOffset = 24;
constexpr std::size_t kDevicePixelsOffset = 72;
constexpr std::size_t kDeviceMillimetresOffset = 80;

std::int32_t GetI32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  const std::uint32_t v = bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                          static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
  return static_cast<std::int32_t>(v);
}

void PutI32(std::span<std::uint8_t> bytes, std::size_t offset, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool FitsInt32(double value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::int32_t PixelsPerMetre(std::int32_t dpi) {
  // The quotient is truncated and then one is added.
  return static_cast<std::int32_t>(Trunc(dpi * 1000.0 / kMmPerInch) + 1);
}

bool WriteBmp(const Pixmap& picture, std::int32_t pixels_per_metre,
              std::vector<std::uint8_t>& file) {
  file.clear();
  const int bits = picture.bits_per_pixel;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  const std::size_t colours = bits <= 8 ? std::size_t{1} << bits : 0;
  // The pixels start after a 14-byte file header, a 40-byte info header and 4 bytes per palette
  // colour: for 8 bits that is 14 + 40 + 1024 = 1078.
  const std::size_t bits_offset = 14 + 40 + 4 * colours;
  const std::size_t image_bytes = picture.stride * static_cast<std::size_t>(picture.height);
  if (picture.width <= 0 || picture.height <= 0 ||
      image_bytes > std::numeric_limits<std::int32_t>::max() - bits_offset) {
    return false;
  }
  file.reserve(bits_offset + image_bytes);
  file.push_back('B');
  file.push_back('M');
  AppendU32Le(file, static_cast<std::uint32_t>(bits_offset + image_bytes));
  AppendU32Le(file, 0);
  AppendU32Le(file, static_cast<std::uint32_t>(bits_offset));
  AppendU32Le(file, 40);
  AppendU32Le(file, static_cast<std::uint32_t>(picture.width));
  AppendU32Le(file, static_cast<std::uint32_t>(picture.height));
  AppendU16Le(file, 1);
  AppendU16Le(file, static_cast<std::uint16_t>(bits));
  AppendU32Le(file, 0);  // BI_RGB
  AppendU32Le(file, static_cast<std::uint32_t>(image_bytes));
  AppendU32Le(file, static_cast<std::uint32_t>(pixels_per_metre));
  AppendU32Le(file, static_cast<std::uint32_t>(pixels_per_metre));
  AppendU32Le(file, static_cast<std::uint32_t>(colours));
  AppendU32Le(file, 0);
  for (std::size_t i = 0; i < colours; ++i) {
    // Palette entries the pixmap lacks are written as a default Rgb; each entry is stored as blue,
    // green, red, then a zero byte.
    const Rgb c = i < picture.palette.size() ? picture.palette[i] : Rgb{};
    file.insert(file.end(), {c.b, c.g, c.r, 0});
  }
  // Rows are written last to first, the bottom-up order a positive height means, each copied at
  // the pixmap's stride.
  for (int y = picture.height - 1; y >= 0; --y) {
    file.insert(file.end(), picture.Row(y), picture.Row(y) + picture.stride);
  }
  return true;
}

bool SetJfifDensity(std::span<std::uint8_t> jpeg, std::int32_t dpi) {
  constexpr std::string_view kMarker{"JFIF\0", 5};
  const std::size_t window = std::min<std::size_t>(jpeg.size(), 64);
  const auto* begin = reinterpret_cast<const char*>(jpeg.data());
  // The JFIF identifier, with its terminating zero, is searched for only in the first 64 bytes.
  const std::size_t p = std::string_view(begin, window).find(kMarker);
  // After the identifier come two version bytes, the units byte at p + 7 and two 16-bit densities
  // at p + 8 and p + 10, so p + 11 must lie inside the data.
  if (p == std::string_view::npos || p + 12 > jpeg.size()) return false;
  const auto density = static_cast<std::uint16_t>(dpi);
  // Units of 1 mean dots per inch; both densities are written big-endian, with dpi cut to 16 bits.
  jpeg[p + 7] = 1;
  for (std::size_t at : {p + 8, p + 10}) {
    jpeg[at] = static_cast<std::uint8_t>(density >> 8);
    jpeg[at + 1] = static_cast<std::uint8_t>(density);
  }
  return true;
}

bool CorrectMetafileResolution(std::span<std::uint8_t> header, std::int32_t dpi) {
  // Only an EMF header record that carries the EMF signature at offset 40 is changed.
  if (dpi <= 0 || header.size() < kMetafileHeaderBytes ||
      static_cast<std::uint32_t>(GetI32(header, 0)) != kEmfHeaderRecord ||
      static_cast<std::uint32_t>(GetI32(header, 40)) != kEmfSignature) {
    return false;
  }
  const double pixels[2] = {static_cast<double>(GetI32(header, kDevicePixelsOffset)),
                            static_cast<double>(GetI32(header, kDevicePixelsOffset + 4))};
  const double millimetres[2] = {static_cast<double>(GetI32(header, kDeviceMillimetresOffset)),
                                 static_cast<double>(GetI32(header, kDeviceMillimetresOffset + 4))};
  double factor[2] = {0, 0};
  double new_pixels[2] = {0, 0};
  double new_frame[2] = {0, 0};  // right, bottom
  for (int axis = 0; axis < 2; ++axis) {
    if (millimetres[axis] == 0) return false;
    // This is the device's own dots per inch on this axis, from its size in pixels and in
    // millimetres.
    const double reference = std::trunc(pixels[axis] * kMmPerInch / millimetres[axis]);
    if (reference == 0) return false;
    // A reference of 96 and a dpi of 300 give a factor of 3.125: 1920 device pixels become 6000,
    // and a frame right edge of 10000 becomes 3200.
    factor[axis] = dpi / reference;
    new_pixels[axis] = std::trunc(pixels[axis] * factor[axis]);
    new_frame[axis] = std::trunc(GetI32(header, kFrameOffset + 8 + 4 * axis) / factor[axis]);
    if (!FitsInt32(new_pixels[axis]) || !FitsInt32(new_frame[axis])) return false;
  }
  // Every value is computed and range-checked before any is written, so a false result leaves the
  // header unchanged; only the frame's right and bottom are rescaled.
  for (int axis = 0; axis < 2; ++axis) {
    PutI32(header, kFrameOffset + 8 + 4 * axis, static_cast<std::int64_t>(new_frame[axis]));
    PutI32(header, kDevicePixelsOffset + 4 * axis, static_cast<std::int64_t>(new_pixels[axis]));
  }
  return true;
}

}  // namespace tessaroxa::imaging

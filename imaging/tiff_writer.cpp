/*
 * Writes a 24-bit picture as a single-directory little-endian TIFF. AppendDirectory emits a fixed
 * 18-entry directory whose pointer fields are zero placeholders; WriteTiff then reserves the strip
 * offset and byte-count arrays when there is more than one strip, appends the strips, the Software
 * text and the resolution rationals, and finally patches the placeholders in place. PlanTiffStrips
 * decides how many whole rows go into each strip. The field offset constants hold only while
 * AppendDirectory keeps its entry order.
 */
#include "imaging/tiff_writer.h"

#include <algorithm>
#include <string_view>

#include "imaging/byte_writer.h"
#include "imaging/tiff_lzw.h"

namespace tessaroxa::imaging {

namespace {

constexpr std::uint32_t kTargetStripBytes = 32768;
constexpr std::uint16_t kEntryCount = 18;
// 8 header bytes, 2 count bytes, 18 entries of 12 bytes and a 4-byte next offset: 8 + 2 + 216 + 4
// = 230.
constexpr std::size_t kDirectoryEnd = 230;  // header, count, 18 entries, next offset
constexpr std::string_view kSoftware = "Dovrane: Tessaroxa V12";

// File offsets of the value fields patched after the data is written.
constexpr std::size_t kStripOffsetsField = 10 + 7 * 12 + 8;
// Each field is 10 + 12 * entry index + 8: StripByteCounts is entry 11, the resolutions entries 12
// and 13 (162, 174), Software entry 16 (210).
constexpr std::size_t kStripByteCountsField = 10 + 11 * 12 + 8;
constexpr std::size_t kXResolutionField = 162;
constexpr std::size_t kYResolutionField = 174;
constexpr std::size_t kSoftwareField = 210;

enum FieldType : std::uint16_t { kAscii = 2, kShort = 3, kLong = 4, kRational = 5 };

void AppendEntry(Bytes& out, std::uint16_t tag, FieldType type, std::uint32_t count,
                 std::uint32_t value) {
  AppendU16Le(out, tag);
  AppendU16Le(out, type);
  AppendU32Le(out, count);
  // A SHORT value sits in the first two bytes of the 4-byte value field, padded with zeros.
  if (type == kShort) {
    AppendU16Le(out, static_cast<std::uint16_t>(value));
    AppendU16Le(out, 0);
  } else {
    AppendU32Le(out, value);
  }
}

void AppendDirectory(Bytes& out, const Pixmap& picture, const TiffStripLayout& layout,
                     bool compress) {
  const std::uint32_t n = layout.strip_count;
  // Byte order mark II, the number 42, and the first directory at offset 8.
  for (std::uint8_t b : {0x49, 0x49, 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00}) out.push_back(b);
  AppendU16Le(out, kEntryCount);
  AppendEntry(out, 254, kLong, 1, 0);
  AppendEntry(out, 256, kShort, 1, static_cast<std::uint32_t>(picture.width));
  AppendEntry(out, 257, kShort, 1, static_cast<std::uint32_t>(picture.height));
  AppendEntry(out, 258, kShort, 1, 8);
  AppendEntry(out, 259, kShort, 1, compress ? 5 : 1);
  AppendEntry(out, 262, kShort, 1, 2);
  AppendEntry(out, 266, kShort, 1, 1);
  // With one strip the value field holds the offset itself and is patched later; with more it
  // points to the offset array right after the directory, and the counts follow at 230 + 4n.
  AppendEntry(out, 273, kLong, n, n == 1 ? 0 : static_cast<std::uint32_t>(kDirectoryEnd));
  AppendEntry(out, 274, kShort, 1, 1);
  AppendEntry(out, 277, kShort, 1, 3);
  AppendEntry(out, 278, kShort, 1, layout.rows_per_strip);
  AppendEntry(out, 279, kLong, n, n == 1 ? 0 : static_cast<std::uint32_t>(kDirectoryEnd + 4 * n));
  // Both rational pointers stay 0 unless WriteTiff patches them for a non-zero dpi.
  AppendEntry(out, 282, kRational, 1, 0);
  AppendEntry(out, 283, kRational, 1, 0);
  AppendEntry(out, 284, kShort, 1, 1);
  AppendEntry(out, 296, kShort, 1, 2);
  AppendEntry(out, 305, kAscii, static_cast<std::uint32_t>(kSoftware.size()), 0);
  AppendEntry(out, 317, kShort, 1, 1);
  // Next directory offset 0: the file holds one image.
  AppendU32Le(out, 0);
}

// The rows of strip `index` in file order: top-down, R, G, B.
void GatherStrip(const Pixmap& picture, const TiffStripLayout& layout, std::uint32_t index,
                 Bytes& strip) {
  // The last strip can have fewer rows than rows_per_strip; each pixel's first and third bytes
  // change places.
  const std::uint32_t first_row = index * layout.rows_per_strip;
  const std::uint32_t rows =
      std::min(layout.rows_per_strip, static_cast<std::uint32_t>(picture.height) - first_row);
  strip.resize(std::size_t{layout.row_bytes} * rows);
  std::uint8_t* out = strip.data();
  for (std::uint32_t r = 0; r < rows; ++r) {
    const std::uint8_t* src = picture.Row(static_cast<int>(first_row + r));
    for (int x = 0; x < picture.width; ++x, out += 3, src += 3) {
      out[0] = src[2];
      out[1] = src[1];
      out[2] = src[0];
    }
  }
}

}  // namespace

// Width 1000 gives 3000-byte rows and 32768 / 3000 = 10 rows per strip; height 25 then needs 3
// strips. A row wider than 32768 bytes gets one row per strip, and a picture smaller than the
// target is clamped to one strip.
TiffStripLayout PlanTiffStrips(std::uint32_t width, std::uint32_t height) {
  TiffStripLayout layout;
  layout.row_bytes = 3 * width;
  // Zero width or height leaves every field 0.
  if (layout.row_bytes == 0 || height == 0) return layout;
  const std::uint64_t d = layout.row_bytes;
  std::uint64_t e = d * (kTargetStripBytes / d);
  e = std::clamp<std::uint64_t>(e, d, d * height);
  layout.strip_bytes = static_cast<std::uint32_t>(e);
  layout.rows_per_strip = static_cast<std::uint32_t>(std::min<std::uint64_t>(e / d, height));
  layout.strip_count = static_cast<std::uint32_t>((d * height + e - 1) / e);
  return layout;
}

bool WriteTiff(const Pixmap& picture, std::uint32_t dpi, bool compress,
               std::vector<std::uint8_t>& file) {
  file.clear();
  // Width and height are written as SHORT fields, hence the 65535 limits.
  if (picture.bits_per_pixel != 24 || picture.width <= 0 || picture.height <= 0 ||
      picture.width > 0xFFFF || picture.height > 0xFFFF) {
    return false;
  }
  const TiffStripLayout layout = PlanTiffStrips(static_cast<std::uint32_t>(picture.width),
                                                static_cast<std::uint32_t>(picture.height));
  const std::uint32_t n = layout.strip_count;
  AppendDirectory(file, picture, layout, compress);
  // Zero bytes for the 4n offset and 4n count array slots, patched once the strips are placed.
  if (n > 1) file.resize(kDirectoryEnd + 8 * std::size_t{n}, 0);

  std::vector<std::uint64_t> offsets(n);
  std::vector<std::uint64_t> counts(n);
  Bytes strip;
  for (std::uint32_t i = 0; i < n; ++i) {
    GatherStrip(picture, layout, i, strip);
    offsets[i] = file.size();
    if (compress) {
      const Bytes packed = LzwEncode(strip);
      counts[i] = packed.size();
      file.insert(file.end(), packed.begin(), packed.end());
      // A pad byte keeps the next strip at an even offset; the count excludes it.
      if (file.size() % 2 != 0) file.push_back(0);
    } else {
      counts[i] = strip.size();
      file.insert(file.end(), strip.begin(), strip.end());
    }
  }
  const std::uint64_t software_at = file.size();
  file.insert(file.end(), kSoftware.begin(), kSoftware.end());
  const std::uint64_t rationals_at = file.size();
  // X then Y resolution, each the rational dpi / 1, 8 bytes apart.
  if (dpi != 0) {
    for (int axis = 0; axis < 2; ++axis) {
      AppendU32Le(file, dpi);
      AppendU32Le(file, 1);
    }
  }
  // Offsets are 32-bit fields; a picture within the 16-bit size limits stays far
  // below 4 GB even when LZW expands it, but check rather than wrap.
  if (file.size() > 0xFFFFFFFFu) return false;

  PutU32Le(file, kSoftwareField, static_cast<std::uint32_t>(software_at));
  if (dpi != 0) {
    PutU32Le(file, kXResolutionField, static_cast<std::uint32_t>(rationals_at));
    PutU32Le(file, kYResolutionField, static_cast<std::uint32_t>(rationals_at + 8));
  }
  // A single strip's offset and count fit in the entries' own value fields.
  if (n == 1) {
    PutU32Le(file, kStripOffsetsField, static_cast<std::uint32_t>(offsets[0]));
    PutU32Le(file, kStripByteCountsField, static_cast<std::uint32_t>(counts[0]));
  } else {
    for (std::uint32_t i = 0; i < n; ++i) {
      PutU32Le(file, kDirectoryEnd + 4 * std::size_t{i}, static_cast<std::uint32_t>(offsets[i]));
      PutU32Le(file, kDirectoryEnd + 4 * (std::size_t{n} + i),
               static_cast<std::uint32_t>(counts[i]));
    }
  }
  return true;
}

}  // namespace tessaroxa::imaging

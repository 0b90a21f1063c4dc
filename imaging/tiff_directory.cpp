/*
 * Parses the first TIFF image directory into a TiffDirectory. ReadTiffDirectory takes the
 * directory offset at byte 4 and the entry count found there, checks in one step that all 12-byte
 * entries and the next-directory offset lie in the file, then walks the entries. Each known tag
 * goes through ReadIntegers, which accepts only BYTE, SHORT or LONG, limits the count and checks
 * that the values lie in the file. A bad value in a known tag fails the whole call and leaves
 * whatever fields were set before it; unknown tags are skipped.
 */
#include "imaging/tiff_directory.h"

#include <optional>

#include "imaging/byte_reader.h"

namespace tessaroxa::imaging {

namespace {

// 2 bytes of tag, 2 of type, 4 of count and 4 of value or offset.
constexpr std::uint64_t kEntrySize = 12;
// The 16-bit entries of a colour map of 8 bits per sample: 3 x 256.
constexpr std::uint32_t kMaxColourMapValues = 3 * 256;

enum Tag : std::uint16_t {
  kImageWidth = 256,
  kImageLength = 257,
  kBitsPerSample = 258,
  kCompression = 259,
  kPhotometric = 262,
  kFillOrder = 266,
  kStripOffsets = 273,
  kOrientation = 274,
  kSamplesPerPixel = 277,
  kRowsPerStrip = 278,
  kStripByteCounts = 279,
  kPlanarConfiguration = 284,
  kPredictor = 317,
  kColorMap = 320,
};

// Byte size of one value of a TIFF field type, or 0 for an unknown code.
std::uint32_t TypeSize(std::uint16_t type) {
  switch (type) {
    case 1:  // BYTE
    case 2:  // ASCII
    case 6:  // SBYTE
    case 7:  // UNDEFINED
      return 1;
    case 3:  // SHORT
    case 8:  // SSHORT
      return 2;
    case 4:   // LONG
    case 9:   // SLONG
    case 11:  // FLOAT
      return 4;
    case 5:   // RATIONAL
    case 10:  // SRATIONAL
    case 12:  // DOUBLE
      return 8;
    default:
      return 0;
  }
}

struct Entry {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t count;
  std::uint64_t field_offset;  // where the 4-byte value or offset field sits
};

// Integer values of an entry of BYTE, SHORT or LONG type: inside the value field
// when they fit in four bytes, else at the offset it holds. nullopt when the type
// is not an integer, the count exceeds `max_count`, or the values leave the file.
std::optional<std::vector<std::uint32_t>> ReadIntegers(const ByteReader& file, const Entry& entry,
                                                       std::uint32_t max_count) {
  const std::uint32_t size = TypeSize(entry.type);
  if (entry.type != 1 && entry.type != 3 && entry.type != 4) return std::nullopt;
  // A zero count is refused, so ReadFirstInteger can take front() without a check.
  if (entry.count == 0 || entry.count > max_count) return std::nullopt;
  // 64-bit, so that 4 times a count near 2^32 cannot wrap.
  const std::uint64_t bytes = std::uint64_t{size} * entry.count;
  std::uint64_t at = entry.field_offset;
  // Values sit inline when they take at most 4 bytes: two SHORTs (4 bytes) are read from the
  // field, while two LONGs (8 bytes) are read at the offset the field holds.
  if (bytes > 4) {
    // The value field lies inside the entry range ReadTiffDirectory has already checked, so this
    // read succeeds.
    at = *file.U32(entry.field_offset);
  }
  // One check covers every value, so the reads in the loop below cannot fail.
  if (!file.Fits(at, bytes)) return std::nullopt;
  std::vector<std::uint32_t> values(entry.count);
  for (std::uint32_t i = 0; i < entry.count; ++i) {
    const std::uint64_t p = at + std::uint64_t{i} * size;
    values[i] = size == 1 ? *file.U8(p) : size == 2 ? *file.U16(p) : *file.U32(p);
  }
  return values;
}

std::optional<std::uint32_t> ReadFirstInteger(const ByteReader& file, const Entry& entry) {
  // Any count is allowed because only the first value is kept; a BitsPerSample of 8, 8, 8 gives 8.
  auto values = ReadIntegers(file, entry, entry.count);
  if (!values) return std::nullopt;
  return values->front();
}

}  // namespace

bool ReadTiffDirectory(std::span<const std::uint8_t> bytes, TiffDirectory& directory) {
  // Starts from defaults, so fields a file omits keep them.
  directory = TiffDirectory{};
  const ByteReader file(bytes);
  const auto directory_offset = file.U32(4);
  if (!directory_offset) return false;
  const auto entry_count = file.U16(*directory_offset);
  if (!entry_count) return false;
  const std::uint64_t first_entry = std::uint64_t{*directory_offset} + 2;
  // Covers all entries and the 4-byte next offset; 7 entries at 8 need bytes up to 8 + 2 + 84 + 4
  // = 98.
  if (!file.Fits(first_entry, kEntrySize * *entry_count + 4)) return false;
  directory.next_directory = *file.U32(first_entry + kEntrySize * *entry_count);

  // Every strip needs at least one byte of the file, which bounds the strip count.
  const auto max_strips =
      static_cast<std::uint32_t>(bytes.size() < 0xFFFFFFFFu ? bytes.size() : 0xFFFFFFFFu);
  // Every entry's fields lie inside the range checked above, so the unchecked dereferences cannot
  // fail.
  for (std::uint32_t i = 0; i < *entry_count; ++i) {
    const std::uint64_t at = first_entry + kEntrySize * i;
    const Entry entry{*file.U16(at), *file.U16(at + 2), *file.U32(at + 4), at + 8};
    std::optional<std::uint32_t> value;
    switch (entry.tag) {
      case kImageWidth:
        if (!(value = ReadFirstInteger(file, entry))) return false;
        directory.width = *value;
        break;
      case kImageLength:
        if (!(value = ReadFirstInteger(file, entry))) return false;
        directory.height = *value;
        break;
      case kBitsPerSample:
        if (!(value = ReadFirstInteger(file, entry))) return false;
        directory.bits_per_sample = *value;
        break;
      case kCompression:
        if (!(value = ReadFirstInteger(file, entry))) return false;
        directory.compression = *value;
        break;
      case kPhotometric:
        if (!(value = ReadFirstInteger(file, entry))) return false;
        directory.photometric = *value;
        break;
      case kFillOrder:
        if (!(value = ReadFirstInteger(file, entry))) return false;
        // A 0 is taken as the default 1.
        directory.fill_order = *value == 0 ? 1 : *value;
        break;
      case kOrientation:
        if (!(value = ReadFirstInteger(file, entry))) return false;
        directory.orientation = *value == 0 ? 1 : *value;
        break;
      case kSamplesPerPixel:
        if (!(value = ReadFirstInteger(file, entry))) return false;
        directory.samples_per_pixel = *value;
        break;
      case kRowsPerStrip:
        if (!(value = ReadFirstInteger(file, entry))) return false;
        directory.rows_per_strip = *value;
        break;
      case kPlanarConfiguration:
        if (!(value = ReadFirstInteger(file, entry))) return false;
        directory.planar_configuration = *value;
        break;
      case kPredictor:
        if (!(value = ReadFirstInteger(file, entry))) return false;
        // Only 2 (horizontal differencing) turns the predictor on; any other value leaves it off.
        directory.predictor = *value == 2;
        break;
      case kStripOffsets: {
        // Capping the count at the file size rejects a count such as 0x40000000 in a short file
        // before any vector is allocated.
        auto values = ReadIntegers(file, entry, max_strips);
        if (!values) return false;
        directory.strip_offsets = std::move(*values);
        break;
      }
      case kStripByteCounts: {
        auto values = ReadIntegers(file, entry, max_strips);
        if (!values) return false;
        directory.strip_byte_counts = std::move(*values);
        break;
      }
      case kColorMap: {
        // The colour map must be SHORT; up to 3 x 256 values are accepted, and fewer are accepted
        // too.
        if (entry.type != 3) return false;
        auto values = ReadIntegers(file, entry, kMaxColourMapValues);
        if (!values) return false;
        directory.colour_map.assign(values->begin(), values->end());
        break;
      }
      // All other tags, resolution and text among them, are ignored.
      default:
        break;
    }
  }
  return true;
}

}  // namespace tessaroxa::imaging

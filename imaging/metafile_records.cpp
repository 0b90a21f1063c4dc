#include "imaging/metafile_records.h"

#include <span>

#include "common/dib_stride.h"
#include "imaging/byte_reader.h"

namespace tessaroxa::imaging {

namespace {

constexpr std::uint32_t kEmfHeader = 1;
constexpr std::uint32_t kEmfEndOfFile = 14;
constexpr std::uint32_t kEmfHeaderBytes = 88;
constexpr std::uint32_t kEmfRecordBytes = 8;
constexpr std::uint32_t kWmfHeaderWords = 9;
constexpr std::uint32_t kWmfRecordWords = 3;

// Where a record that carries bitmaps keeps each one's header and bits offsets and sizes
// (offBmi, cbBmi, offBits, cbBits, each 4 bytes from the offset given), by record type:
// the source, and the mask of the two that have one. None for other records.
std::span<const std::uint32_t> BitmapFieldsAt(std::uint32_t type) {
  static constexpr std::uint32_t kAt84[] = {84};
  static constexpr std::uint32_t kAt48[] = {48};
  static constexpr std::uint32_t kAt16[] = {16};
  static constexpr std::uint32_t kMaskBlt[] = {84, 112};
  static constexpr std::uint32_t kPlgBlt[] = {96, 124};
  switch (type) {
    case 76:   // EMR_BITBLT
    case 77:   // EMR_STRETCHBLT
    case 114:  // EMR_ALPHABLEND
    case 116:  // EMR_TRANSPARENTBLT
      return kAt84;
    case 78:  // EMR_MASKBLT
      return kMaskBlt;
    case 79:  // EMR_PLGBLT
      return kPlgBlt;
    case 80:  // EMR_SETDIBITSTODEVICE
    case 81:  // EMR_STRETCHDIBITS
      return kAt48;
    case 93:  // EMR_CREATEMONOBRUSH
    case 94:  // EMR_CREATEDIBPATTERNBRUSHPT
      return kAt16;
    default:
      return {};
  }
}

// The bytes a bitmap's header needs with its colour table (and, for bit fields after a
// 40-byte header, its three masks): the player reads them all from the record.
std::uint64_t BitmapInfoBytes(const ByteReader& r, std::uint32_t info_at, std::uint16_t bits,
                              std::uint32_t compression) {
  const std::uint32_t header = *r.U32(info_at);
  const std::uint32_t used = *r.U32(info_at + 32);
  const std::uint64_t colours = used != 0 ? used : bits <= 8 ? std::uint64_t{1} << bits : 0;
  const std::uint64_t masks = header == 40 && compression == 3 ? 12 : 0;
  return std::uint64_t{header} + 4 * colours + masks;
}

// A bitmap inside a record: its header, its colour table (read from behind the header
// even where cbBmi leaves it out) and its bits inside the record, its size within the
// picture limit, and, uncompressed, bits enough for its rows. The player would otherwise
// allocate what the header declares, or read past the record.
bool BitmapFits(std::span<const std::uint8_t> record, std::uint32_t fields_at) {
  const ByteReader r(record);
  if (!r.Fits(fields_at, 16)) return false;
  const std::uint32_t info_at = *r.U32(fields_at), info_size = *r.U32(fields_at + 4);
  const std::uint32_t bits_at = *r.U32(fields_at + 8), bits_size = *r.U32(fields_at + 12);
  if (info_size == 0) return true;  // a record that uses no bitmap there
  if (info_size < 40 || !r.Fits(info_at, info_size) || !r.Fits(bits_at, bits_size)) return false;
  const auto width = static_cast<std::int32_t>(*r.U32(info_at + 4));
  const auto height = static_cast<std::int32_t>(*r.U32(info_at + 8));
  const std::uint16_t bits = *r.U16(info_at + 14);
  const std::uint32_t compression = *r.U32(info_at + 16);
  const std::uint64_t rows = height < 0 ? -std::int64_t{height} : height;
  if (width <= 0 || rows == 0 || bits == 0 || bits > 32 ||
      !WithinPictureLimit(static_cast<std::uint64_t>(width), rows) || *r.U32(info_at) < 40 ||
      !r.Fits(info_at, BitmapInfoBytes(r, info_at, bits, compression))) {
    return false;
  }
  if (compression != 0 && compression != 3) return true;  // run-length or embedded bits
  const std::uint64_t stride = DibRowStride(std::uint64_t{static_cast<std::uint32_t>(width)}, bits);
  return stride * rows <= bits_size;
}

bool HasPositiveFrame(const ByteReader& file) {
  // rclFrame: left, top, right, bottom in hundredths of a millimetre.
  const auto left = static_cast<std::int32_t>(*file.U32(24));
  const auto top = static_cast<std::int32_t>(*file.U32(28));
  const auto right = static_cast<std::int32_t>(*file.U32(32));
  const auto bottom = static_cast<std::int32_t>(*file.U32(36));
  return std::int64_t{right} - left > 0 && std::int64_t{bottom} - top > 0;
}

}  // namespace

PictureResult CheckEnhancedMetafile(std::span<const std::uint8_t> bytes) {
  constexpr PictureError kDamaged = PictureError::kDamaged;
  const ByteReader file(bytes);
  if (!file.Fits(0, kEmfHeaderBytes) || *file.U32(0) != kEmfHeader ||
      *file.U32(40) != kEmfSignature)
    return kDamaged;
  const std::uint32_t header_size = *file.U32(4);
  const std::uint32_t total = *file.U32(48);
  const std::uint32_t records = *file.U32(52);
  const std::uint32_t description_chars = *file.U32(60);
  const std::uint32_t description_at = *file.U32(64);
  if (header_size < kEmfHeaderBytes || header_size % 4 != 0 || total % 4 != 0 ||
      total > bytes.size() || header_size > total) {
    return kDamaged;
  }
  if (description_chars != 0 &&
      (description_at < kEmfHeaderBytes ||
       std::uint64_t{description_at} + 2 * std::uint64_t{description_chars} > header_size)) {
    return kDamaged;
  }
  if (records < 2 || records > kMaxMetafileRecords || !HasPositiveFrame(file)) return kDamaged;

  std::uint64_t at = header_size;
  for (std::uint32_t walked = 1; walked < records; ++walked) {
    if (!file.Fits(at, kEmfRecordBytes) || at + kEmfRecordBytes > total) return kDamaged;
    const std::uint32_t type = *file.U32(at);
    const std::uint32_t size = *file.U32(at + 4);
    if (size < kEmfRecordBytes || size % 4 != 0 || size > total - at) return kDamaged;
    if (type == kEmfHeader) return kDamaged;
    for (const std::uint32_t fields : BitmapFieldsAt(type)) {
      if (!BitmapFits(bytes.subspan(static_cast<std::size_t>(at), size), fields)) return kDamaged;
    }
    if (type == kEmfEndOfFile) return walked + 1 == records ? PictureError::kNone : kDamaged;
    at += size;
  }
  return kDamaged;
}

PictureResult CheckWindowsMetafile(std::span<const std::uint8_t> bytes) {
  constexpr PictureError kDamaged = PictureError::kDamaged;
  const ByteReader file(bytes);
  if (!file.Fits(0, 2 * kWmfHeaderWords)) return kDamaged;
  const std::uint16_t type = *file.U16(0);
  const std::uint16_t header_words = *file.U16(2);
  const std::uint64_t total_words = *file.U32(6);
  const std::uint64_t max_record_words = *file.U32(12);
  if ((type != 1 && type != 2) || header_words != kWmfHeaderWords ||
      total_words * 2 > bytes.size() || total_words < kWmfHeaderWords + kWmfRecordWords ||
      max_record_words < kWmfRecordWords || max_record_words > total_words) {
    return kDamaged;
  }
  const std::uint64_t end = total_words * 2;
  std::uint64_t at = 2 * kWmfHeaderWords;
  for (std::uint32_t walked = 0; walked < kMaxMetafileRecords; ++walked) {
    if (at + 2 * kWmfRecordWords > end) return kDamaged;
    const std::uint64_t words = *file.U32(at);
    const std::uint16_t function = *file.U16(at + 4);
    if (words < kWmfRecordWords || words > max_record_words || words * 2 > end - at)
      return kDamaged;
    if (function == 0) return PictureError::kNone;
    at += words * 2;
  }
  return kDamaged;
}

}  // namespace tessaroxa::imaging

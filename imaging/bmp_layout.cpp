/*
 * Parses the BMP file header and info header through ByteReader, which checks every read against
 * the bytes. It validates planes, size, depth and compression, then fills BmpLayout with the
 * colour table's offset and count and the pixel bits' offset and size, each checked to fit the
 * file. It returns at the first failure with the layout reset at entry and partly filled. LoadBmp
 * calls it before handing anything to GDI.
 */
#include "imaging/bmp_layout.h"

#include "common/dib_stride.h"
#include "imaging/byte_reader.h"
#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

bool IsKnownInfoSize(std::uint32_t size) {
  // 12 is the core header, 40 the info header, and the larger sizes are its extended variants.
  return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Run-length data is accepted only bottom-up (positive height) and at its own depth. Bit fields
// are accepted only at 16 or 32 bits.
bool IsCompressionFor(std::uint32_t compression, std::uint16_t bits, std::int32_t height) {
  switch (compression) {
    case kRgb:
      return true;
    case kRle8:
      return bits == 8 && height > 0;
    case kRle4:
      return bits == 4 && height > 0;
    case kBitFields:
      return bits == 16 || bits == 32;
    default:
      return false;
  }
}

}  // namespace

PictureResult ParseBmp(std::span<const std::uint8_t> bytes, BmpLayout& layout) {
  layout = BmpLayout{};
  const ByteReader file(bytes);
  // Fits(0, 26) covers the file header and the first 12 info bytes, so the reads at offsets 10 and
  // 14 are in range.
  if (!file.Fits(0, kFileHeaderBytes + 12) || *file.U8(0) != 'B' || *file.U8(1) != 'M')
    return PictureError::kDamaged;
  const std::uint32_t bits_at = *file.U32(10);
  const std::uint32_t info_size = *file.U32(kFileHeaderBytes);
  if (!IsKnownInfoSize(info_size) || !file.Fits(kFileHeaderBytes, info_size))
    return PictureError::kDamaged;
  const std::size_t info = kFileHeaderBytes;
  std::uint16_t planes = 0;
  std::uint32_t colours_used = 0;
  std::size_t after_header = info + info_size;
  if (info_size == 12) {
    layout.core_header = true;
    // The core header's 16-bit fields make width and height non-negative here.
    layout.width = *file.U16(info + 4);
    layout.height = *file.U16(info + 6);
    planes = *file.U16(info + 8);
    layout.bit_count = *file.U16(info + 10);
  } else {
    layout.width = static_cast<std::int32_t>(*file.U32(info + 4));
    layout.height = static_cast<std::int32_t>(*file.U32(info + 8));
    planes = *file.U16(info + 12);
    layout.bit_count = *file.U16(info + 14);
    layout.compression = *file.U32(info + 16);
    colours_used = *file.U32(info + 32);
    if (layout.compression == kBitFields) {
      // The masks follow a 40-byte header and are part of the larger ones.
      const std::size_t masks_at = info + 40;
      if (!file.Fits(masks_at, 12)) return PictureError::kDamaged;
      for (int i = 0; i < 3; ++i)
        layout.masks[i] = *file.U32(masks_at + 4 * static_cast<std::size_t>(i));
      // A 40-byte header puts the masks after itself, which pushes the colour table back 12 bytes.
      // The larger headers already contain the masks.
      if (info_size == 40) after_header += 12;
    }
  }
  const std::uint16_t bits = layout.bit_count;
  // INT32_MIN is rejected because it has no positive int32 counterpart.
  if (planes != 1 || layout.width <= 0 || layout.height == 0 || layout.height == INT32_MIN)
    return PictureError::kDamaged;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return PictureError::kDamaged;
  if (!IsCompressionFor(layout.compression, bits, layout.height)) return PictureError::kDamaged;

  const std::uint32_t max_colours = bits <= 8 ? 1u << bits : 0;
  if (bits <= 8) {
    // Example: 4 bits with biClrUsed 0 or 20 gives 16 colours. Depths above 8 keep a count of 0.
    layout.colour_count =
        colours_used == 0 || colours_used > max_colours ? max_colours : colours_used;
  }
  layout.colour_table_offset = after_header;
  const std::size_t entry_size = layout.core_header ? 3 : 4;
  if (!file.Fits(after_header, std::uint64_t{layout.colour_count} * entry_size))
    return PictureError::kDamaged;

  // The sign of the height gives only the row order; rows is its magnitude.
  const std::uint64_t rows = layout.height < 0 ? -std::int64_t{layout.height} : layout.height;
  // The section keeps the file's depth; 16 bits are checked as the 32 they are drawn in.
  if (const PictureError e =
          CheckPictureSize(static_cast<std::uint64_t>(layout.width), rows, bits == 16 ? 32 : bits);
      e != PictureError::kNone) {
    return e;
  }
  const std::uint64_t stride = DibRowStride(static_cast<std::uint64_t>(layout.width), bits);

  // A zero bits offset means the bits follow the colour table directly.
  layout.bits_offset =
      bits_at != 0 ? bits_at : after_header + std::size_t{layout.colour_count} * entry_size;
  if (layout.bits_offset > bytes.size()) return PictureError::kDamaged;
  if (layout.compression == kRle8 || layout.compression == kRle4) {
    // The run-length size is not fixed by the dimensions, so it takes the rest of the file.
    layout.bits_size = bytes.size() - layout.bits_offset;
    return layout.bits_size > 0 ? PictureError::kNone : PictureError::kDamaged;
  }
  // Uncompressed bits must fill stride × rows within the file.
  layout.bits_size = static_cast<std::size_t>(stride * rows);
  return file.Fits(layout.bits_offset, layout.bits_size) ? PictureError::kNone
                                                         : PictureError::kDamaged;
}

}  // namespace tessaroxa::imaging

/*
 * Builds and checks the seal model's clipboard blocks. The writers put a 32-bit count followed by
 * that many records, or a count of 0 followed by the seal's two sides and one element record.
 * ReadClipboardStream reads the same layout back through a SpanSource and parses every record
 * before it returns spans into the caller's bytes. Two readers of system blocks sit beside it: the
 * first name of a DROPFILES block and the picture size in a packed DIB header. Both use
 * BlockU32At, which reads little-endian, and check their bounds before each index.
 */
#include "sealmodel/clipboard_stream.h"

#include <cmath>
#include <limits>

#include "sealmodel/element_record.h"
#include "sealmodel/record_source.h"
#include "sealmodel/seal_record.h"
#include "sealmodel/size_bounds.h"

namespace tessaroxa::sealmodel {

void WriteClipboardSeals(std::span<const Bytes> records, Bytes& out) {
  // The count is capped at the largest int32 so that the cast cannot wrap. Only the first count
  // records are appended, so the count written always matches what follows it.
  const std::size_t count =
      std::min<std::size_t>(records.size(), std::numeric_limits<std::int32_t>::max());
  AppendI32(out, static_cast<std::int32_t>(count));
  for (std::size_t i = 0; i < count; ++i) out.insert(out.end(), records[i].begin(), records[i].end());
}

void WriteClipboardElement(double sealWidthMm, double sealHeightMm, const Bytes& elementRecord,
                           Bytes& out) {
  // A count of 0 marks a single element; it is the only way the reader tells the two layouts
  // apart.
  AppendI32(out, 0);
  AppendF64(out, sealWidthMm);
  AppendF64(out, sealHeightMm);
  out.insert(out.end(), elementRecord.begin(), elementRecord.end());
}

// The comparison is strictly greater, so a block of exactly kEmptyClipboardBlock bytes gives
// false.
bool HoldsSealData(std::size_t blockSize) { return blockSize > kEmptyClipboardBlock; }

namespace {

// A seal's side as its own record would have it (SealPossible).
bool PossibleSealSide(const std::optional<double>& value) {
  // A missing value, NaN, infinity, 0, a negative value or anything past kMaxLengthMm fails.
  return value && std::isfinite(*value) && *value > 0 && *value <= kMaxLengthMm;
}

}  // namespace

std::optional<ClipboardContent> ReadClipboardStream(std::span<const std::uint8_t> bytes) {
  SpanSource source(bytes);
  const auto count = ReadI32(source);
  if (!count || *count < 0) return std::nullopt;
  ClipboardContent content;
  if (*count == 0) {
    const auto width = ReadF64(source);
    const auto height = ReadF64(source);
    if (!PossibleSealSide(width) || !PossibleSealSide(height)) return std::nullopt;
    // The element span starts after the 4 + 8 + 8 bytes read so far and ends wherever
    // ReadElementRecord leaves the source. The parsed element and pictures serve only as a check
    // and are dropped.
    const std::size_t start = source.Position();
    ElementData element;
    ElementPictures pictures;
    if (!ReadElementRecord(source, element, pictures)) return std::nullopt;
    content.sealWidthMm = *width;
    content.sealHeightMm = *height;
    content.element = bytes.subspan(start, source.Position() - start);
    return content;
  }
  // Every seal record takes at least kMinSealRecordBytes, so a count the remaining bytes cannot
  // hold is refused before the reserve. With 600 bytes left, at most 10 seals pass.
  if (static_cast<std::uint64_t>(*count) > source.Remaining() / kMinSealRecordBytes)
    return std::nullopt;
  content.seals.reserve(static_cast<std::size_t>(*count));
  for (std::int32_t i = 0; i < *count; ++i) {
    const std::size_t start = source.Position();
    SealData seal;
    std::vector<StoredElement> elements;
    // A record that fails to parse discards every span read so far, so a paste gets all the seals
    // or none.
    if (!ReadSealRecord(source, kGroupIdVersion, seal, elements)) return std::nullopt;
    content.seals.push_back(bytes.subspan(start, source.Position() - start));
  }
  return content;
}

}  // namespace tessaroxa::sealmodel

namespace tessaroxa::sealmodel {

namespace {

// Callers check that the four bytes from at lie inside the span; the byte at at is the lowest.
std::uint32_t BlockU32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

std::optional<DroppedName> FirstDroppedName(std::span<const std::uint8_t> block) {
  if (block.size() < kDropFilesHeaderBytes) return std::nullopt;
  const std::uint32_t offset = BlockU32At(block, 0);
  // The offset of the names must lie past the fixed header and inside the block.
  if (offset < kDropFilesHeaderBytes || offset >= block.size()) return std::nullopt;
  DroppedName name;
  name.wide = BlockU32At(block, 16) != 0;
  const std::span<const std::uint8_t> names = block.subspan(offset);
  const std::size_t unit = name.wide ? 2 : 1;
  // Steps one character at a time; a trailing odd byte of a wide list is never read.
  for (std::size_t i = 0; i + unit <= names.size(); i += unit) {
    const std::uint16_t ch = name.wide ? static_cast<std::uint16_t>(names[i] | names[i + 1] << 8) : names[i];
    if (ch == 0) {
      if (i == 0) return std::nullopt;
      return name;
    }
    // i / unit counts the characters already taken. A name of exactly kMaxDroppedNameLength
    // characters passes when its terminator comes next, and one more character refuses it.
    if (i / unit >= kMaxDroppedNameLength) return std::nullopt;
    if (name.wide)
      name.wideName.push_back(static_cast<char16_t>(ch));
    else
      name.narrowName.push_back(static_cast<char>(ch));
  }
  return std::nullopt;  // no terminator inside the block
}

}  // namespace tessaroxa::sealmodel

namespace tessaroxa::sealmodel {

std::optional<PictureSize> PackedDibSize(std::span<const std::uint8_t> block) {
  constexpr std::size_t kCoreHeaderBytes = 12, kInfoHeaderBytes = 40;
  if (block.size() < 4) return std::nullopt;
  const std::uint32_t headerSize = BlockU32At(block, 0);
  PictureSize size;
  // A core header stores 16-bit unsigned sides at bytes 4 and 6.
  if (headerSize == kCoreHeaderBytes && block.size() >= kCoreHeaderBytes) {
    size.width = block[4] | block[5] << 8;
    size.height = block[6] | block[7] << 8;
  } else if (headerSize >= kInfoHeaderBytes && headerSize <= block.size()) {
    const auto width = static_cast<std::int32_t>(BlockU32At(block, 4));
    const auto height = static_cast<std::int32_t>(BlockU32At(block, 8));
    // A bottom-up picture has a positive height, a top-down one a negative height.
    if (height == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    size.width = width;
    // Negating cannot overflow here, because the smallest int32 was refused just above. A height
    // of -300 becomes 300.
    size.height = height < 0 ? -height : height;
  } else {
    return std::nullopt;
  }
  if (!size.Known()) return std::nullopt;
  return size;
}

}  // namespace tessaroxa::sealmodel

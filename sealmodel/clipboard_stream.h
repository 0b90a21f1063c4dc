// The seal model's private clipboard data: a count, then that many seal records (each
// with its group id), or, for a count of 0, the size of one element's seal and that
// element's record. Little-endian. Any process can put these bytes on the clipboard, so
// the reader checks every count and record before a paste makes anything.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/byte_append.h"
#include "sealmodel/picture_rules.h"

namespace tessaroxa::sealmodel {

// The smallest seal record: no texture name, no texture, no element.
inline constexpr std::uint64_t kMinSealRecordBytes = 60;
// Blocks of this size or less hold no seal data; a picture paste is tried instead.
inline constexpr std::size_t kEmptyClipboardBlock = 4;

// The count and the records that wrote something, concatenated.
void WriteClipboardSeals(std::span<const Bytes> records, Bytes& out);
void WriteClipboardElement(double sealWidthMm, double sealHeightMm, const Bytes& elementRecord,
                           Bytes& out);

// Where each record lies inside the block; the spans point into the caller's bytes.
struct ClipboardContent {
  std::vector<std::span<const std::uint8_t>> seals;  // empty for a single element
  double sealWidthMm = 0, sealHeightMm = 0;          // a single element only
  std::span<const std::uint8_t> element;
  bool IsElement() const { return seals.empty(); }
};

bool HoldsSealData(std::size_t blockSize);
// The "MESSAGE_BOX" entry a paste shows when what the clipboard holds does not read: a
// block of seal data, or a picture whose header says nothing usable.
inline constexpr int kDamagedClipboardText = 28;
// Every record is read and checked before anything is returned: a negative count, a
// count the bytes cannot hold, a record that does not fit or an element's seal size
// that no seal can have (not above 0, or beyond kMaxLengthMm) gives nothing. Bytes
// after the last record are ignored (a clipboard block may be larger than what was put
// on it).
std::optional<ClipboardContent> ReadClipboardStream(std::span<const std::uint8_t> bytes);

}  // namespace tessaroxa::sealmodel

namespace tessaroxa::sealmodel {

// The first name of a dropped-file list (the shell's DROPFILES block): the offset of
// the names and their width are checked against the block, and the name must end
// inside it. Narrow names are handed back as bytes, for the platform to widen.
struct DroppedName {
  bool wide = false;
  std::u16string wideName;
  std::string narrowName;
};
inline constexpr std::size_t kDropFilesHeaderBytes = 20;
inline constexpr std::size_t kMaxDroppedNameLength = 259;
// Nothing for a block that does not hold a whole first name, an empty one, or one
// longer than kMaxDroppedNameLength characters.
std::optional<DroppedName> FirstDroppedName(std::span<const std::uint8_t> block);

// The picture size the header of a packed DIB declares (the clipboard's device-
// independent bitmap blocks): a 12-byte core header or an info header of 40 bytes or
// more, the sign of the height (the row order) dropped. Nothing for a block too short
// for its header, a header of no known size, or a side that is not above 0. Only the
// header is read: the size decides before anything of the picture is made.
std::optional<PictureSize> PackedDibSize(std::span<const std::uint8_t> block);
// The longest header a packed DIB can have (version 5): enough of a block to read.
inline constexpr std::size_t kLargestDibHeaderBytes = 124;

}  // namespace tessaroxa::sealmodel

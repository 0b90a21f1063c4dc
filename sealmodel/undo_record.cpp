/*
 * Encodes and decodes the fields of undo records in little-endian order, and sorts attribute codes
 * by the head fields their records carry. A writer appends fields to a stream and closes each
 * record with its total length. ReadLastRecord reads that trailing length to find the last record
 * and parses its head. It then hands back a reader bounded to that record's payload, so every
 * later read is checked against the record's end.
 */
#include "sealmodel/undo_record.h"

#include <bit>
#include <cstring>
#include <limits>

namespace tessaroxa::sealmodel {

bool IsListCode(AttributeCode code) {
  return code == acVisibleList || code == acMoveList || code == acGroupList;
}

// Besides the listed codes, every code from acCharOffset through acCharOffsetLast carries the
// index of its character.
bool HasSubIndex(AttributeCode code) {
  switch (code) {
    case acPathPoint:
    case acVisibleList:
    case acMoveList:
    case acGroupList:
    case acChar:
    case acInsertPoint:
    case acDeletePoint:
    case acCharMove:
    case acElementOrder:
    case acSealOrder:
      return true;
    default:
      return code >= acCharOffset && code <= acCharOffsetLast;
  }
}

bool IsSealRecordCode(AttributeCode code) {
  switch (code) {
    case acSealLeft:
    case acSealTop:
    case acSealWidth:
    case acSealHeight:
    case acSealPosition:
    case acSealSize:
    case acSealTexture:
    case acSealTextureScale:
    case acSealColor:
    case acSealBounds:
    case acSealCharDrag:
    case acSealElementDrag:
    case acSealVisible:
    case acSealTextureColor:
    case acSealSharedTexture:
    case acSealFit:
    case acSealOrder:
      return true;
    default:
      return false;
  }
}

void UndoRecordWriter::F64(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  U32(static_cast<std::uint32_t>(bits));
  U32(static_cast<std::uint32_t>(bits >> 32));
}

// A reference always takes 8 bytes, whatever the pointer size, so the reader's layout does not
// depend on the build.
void UndoRecordWriter::Ref(ObjectRef ref) {
  const auto wide = static_cast<std::uint64_t>(ref);
  U32(static_cast<std::uint32_t>(wide));
  U32(static_cast<std::uint32_t>(wide >> 32));
}

void UndoRecordWriter::Point(geometry::TPoint p) {
  I32(p.x);
  I32(p.y);
}

// The unit count comes first and each wchar_t follows as 16 bits, so "ab" takes 4 + 2 × 2 = 8
// bytes.
void UndoRecordWriter::String(const std::wstring& text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw UndoRecordError("text too long for a record");
  I32(static_cast<std::int32_t>(text.size()));
  for (wchar_t unit : text) U16(static_cast<std::uint16_t>(unit));
}

// A flag word of 0 means no picture; 1 is followed by the byte length and the bytes, so a present
// but empty PNG is written as 1, 0.
void UndoRecordWriter::OptionalPng(const std::optional<Bytes>& png) {
  if (!png) {
    U32(0);
    return;
  }
  if (png->size() > std::numeric_limits<std::uint32_t>::max())
    throw UndoRecordError("picture too large for a record");
  U32(1);
  U32(static_cast<std::uint32_t>(png->size()));
  out_.insert(out_.end(), png->begin(), png->end());
}

// The length counts from the position the writer started at, plus this 4-byte word: code 1 +
// reference 8 + one double 8 = 17, so 21 is written.
void UndoRecordWriter::Finish() {
  const std::size_t length = out_.size() - start_ + 4;
  if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw UndoRecordError("record too long");
  I32(static_cast<std::int32_t>(length));
}

// The check compares against the bytes left, not position + count, so a huge count cannot overflow
// past the test.
const std::uint8_t* UndoRecordReader::Take(std::size_t count) {
  if (count > bytes_.size() - position_) throw UndoRecordError("record field beyond its end");
  const std::uint8_t* at = bytes_.data() + position_;
  position_ += count;
  return at;
}

std::uint8_t UndoRecordReader::Byte() { return *Take(1); }

std::uint16_t UndoRecordReader::U16() {
  const std::uint8_t* b = Take(2);
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t UndoRecordReader::U32() {
  const std::uint8_t* b = Take(4);
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::int32_t UndoRecordReader::I32() { return static_cast<std::int32_t>(U32()); }

// The words are read low first, matching the writer's order.
double UndoRecordReader::F64() {
  const std::uint64_t low = U32();
  const std::uint64_t high = U32();
  return std::bit_cast<double>(high << 32 | low);
}

ObjectRef UndoRecordReader::Ref() {
  const std::uint64_t low = U32();
  const std::uint64_t high = U32();
  return static_cast<ObjectRef>(high << 32 | low);
}

geometry::TPoint UndoRecordReader::Point() {
  const std::int32_t x = I32();
  return {x, I32()};
}

// Count(2) rejects a length whose units cannot fit in the rest of the record before the string is
// allocated.
std::wstring UndoRecordReader::String() {
  const std::size_t length = Count(2);
  std::wstring text(length, L'\0');
  for (wchar_t& unit : text) unit = static_cast<wchar_t>(U16());
  return text;
}

std::optional<Bytes> UndoRecordReader::OptionalPng() {
  if (U32() == 0) return std::nullopt;
  const std::size_t length = Count(1);
  const std::uint8_t* at = Take(length);
  return Bytes(at, at + length);
}

// Division keeps the test from overflowing: with 10 bytes left and itemBytes 2, any count above 5
// throws, as does a negative count.
std::size_t UndoRecordReader::Count(std::size_t itemBytes) {
  const std::int32_t count = I32();
  if (count < 0 || static_cast<std::size_t>(count) > (bytes_.size() - position_) / itemBytes)
    throw UndoRecordError("record count beyond its end");
  return static_cast<std::size_t>(count);
}

// At least 5 bytes are needed, for the code byte and the length word. For a 30-byte stream ending
// in 21, the record covers bytes 9 to 29 and the payload reader covers bytes 9 to 25, without the
// length word.
UndoRecordHead ReadLastRecord(std::span<const std::uint8_t> stream,
                              std::optional<UndoRecordReader>& payload) {
  if (stream.size() < 5) throw UndoRecordError("stream too short for a record");
  UndoRecordReader tail(stream.subspan(stream.size() - 4));
  const std::int32_t length = tail.I32();
  if (length < 5 || static_cast<std::size_t>(length) > stream.size())
    throw UndoRecordError("record length outside its stream");
  UndoRecordHead head;
  head.length = static_cast<std::size_t>(length);
  payload.emplace(stream.subspan(stream.size() - head.length, head.length - 4));
  head.code = payload->Byte();
  // List codes carry no object, and their sub-index holds the list length that their payload reads
  // then rely on.
  if (!IsListCode(head.code)) head.object = payload->Ref();
  if (HasSubIndex(head.code)) head.subIndex = payload->I32();
  return head;
}

}  // namespace tessaroxa::sealmodel

// The layout of one undo record inside a journal stream, and the payload fields it is
// built from. A record is the code (one byte), the object it names (pointer-sized,
// absent for the page's list codes), the sub-index of the codes that have one, the
// payload, and the record's whole length as its last word, so that a stream is read
// backwards from its end. Records never leave memory; counts, lengths and indexes are
// 32-bit, so long texts and large lists do not wrap.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "common/byte_append.h"
#include "geometry/points.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/undo_targets.h"

namespace tessaroxa::sealmodel {

// A record that does not read back as it was written: a fault of the journal, handled
// like any other failure while applying (both streams are emptied).
class UndoRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The page's list codes carry no object; their sub-index is the length of the list.
bool IsListCode(AttributeCode code);
// Codes whose record holds a sub-index (point, character or list index, list length).
bool HasSubIndex(AttributeCode code);
// Codes that name a seal rather than an element.
bool IsSealRecordCode(AttributeCode code);

// Appends the fields of one record to a stream.
class UndoRecordWriter {
 public:
  explicit UndoRecordWriter(Bytes& stream) : out_(stream), start_(stream.size()) {}
  void Byte(std::uint8_t value) { out_.push_back(value); }
  void U16(std::uint16_t value) { AppendU16Le(out_, value); }
  void I32(std::int32_t value) { AppendU32Le(out_, static_cast<std::uint32_t>(value)); }
  void U32(std::uint32_t value) { AppendU32Le(out_, value); }
  void F64(double value);
  void Ref(ObjectRef ref);
  void Point(geometry::TPoint p);
  void String(const std::wstring& text);
  void OptionalPng(const std::optional<Bytes>& png);
  // Closes the record with its length, this word included.
  void Finish();

 private:
  Bytes& out_;
  std::size_t start_;
};

// Reads the fields of one record, front to back; a field beyond the record throws.
class UndoRecordReader {
 public:
  explicit UndoRecordReader(std::span<const std::uint8_t> record) : bytes_(record) {}
  std::uint8_t Byte();
  std::uint16_t U16();
  std::int32_t I32();
  std::uint32_t U32();
  double F64();
  ObjectRef Ref();
  geometry::TPoint Point();
  std::wstring String();
  std::optional<Bytes> OptionalPng();
  // A count of items of at least `itemBytes` each that the rest of the record can hold.
  std::size_t Count(std::size_t itemBytes);
  // Whether the rest of the record can hold `count` items of `itemBytes` each.
  bool Holds(std::size_t count, std::size_t itemBytes) const {
    return count <= (bytes_.size() - position_) / itemBytes;
  }

 private:
  const std::uint8_t* Take(std::size_t count);
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// The head of the last record of a stream and where its payload lies.
struct UndoRecordHead {
  AttributeCode code = 0;
  ObjectRef object = 0;
  std::int32_t subIndex = 0;
  std::size_t length = 0;  // bytes of the whole record
};

// Reads the head of the last record; `payload` is left at the first payload byte.
UndoRecordHead ReadLastRecord(std::span<const std::uint8_t> stream, std::optional<UndoRecordReader>& payload);

}  // namespace tessaroxa::sealmodel

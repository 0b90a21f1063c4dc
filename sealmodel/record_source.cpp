/*
 * Implements the in-memory record source and the little-endian field readers and writers. Every
 * reader takes its bytes through RecordSource::Read, so a short source gives nullopt rather than a
 * partial value. Each writer emits bytes in the same order its reader expects.
 */
#include "sealmodel/record_source.h"

#include <bit>
#include <cstring>

namespace tessaroxa::sealmodel {

bool SpanSource::Read(void* buffer, std::size_t count) {
  // The count is compared with the bytes left instead of being added to position_, so a huge count
  // cannot wrap around past the end check.
  if (count > bytes_.size() - position_) return false;
  if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return true;
}

std::optional<std::uint32_t> ReadU32(RecordSource& source) {
  std::uint8_t b[4];
  if (!source.Read(b, 4)) return std::nullopt;
  // The word is built byte by byte, least significant first, so the result does not depend on the
  // host's byte order.
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::optional<std::int32_t> ReadI32(RecordSource& source) {
  const auto word = ReadU32(source);
  if (!word) return std::nullopt;
  // The word is reinterpreted as two's complement; for example, 0xFFFFFFFF reads as -1.
  return static_cast<std::int32_t>(*word);
}

std::optional<double> ReadF64(RecordSource& source) {
  const auto low = ReadU32(source);
  if (!low) return std::nullopt;
  const auto high = ReadU32(source);
  if (!high) return std::nullopt;
  // A double is stored as its 64 IEEE bits, with the low word first.
  return std::bit_cast<double>(static_cast<std::uint64_t>(*high) << 32 | *low);
}

void AppendI32(Bytes& out, std::int32_t value) {
  AppendU32Le(out, static_cast<std::uint32_t>(value));
}

void AppendF64(Bytes& out, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  AppendU32Le(out, static_cast<std::uint32_t>(bits));
  AppendU32Le(out, static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace tessaroxa::sealmodel

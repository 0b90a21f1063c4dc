/*
 * Reads a whole ByteStream into memory up to a size limit, and reads and writes 32-bit
 * little-endian values. A short read or write is reported as failure.
 */
#include "imaging/stream_bytes.h"

namespace tessaroxa::imaging {

std::optional<std::vector<std::uint8_t>> ReadWholeStream(ByteStream& stream, std::int64_t limit) {
  const std::int64_t size = stream.Size();
  // A negative size or one over the limit is refused before anything is allocated.
  if (size < 0 || size > limit) return std::nullopt;
  // Rewinds first, so the read covers the whole stream whatever the current position.
  if (stream.Seek(0) != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (stream.Read(bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
  return bytes;
}

std::optional<std::uint32_t> ReadU32Le(ByteStream& stream) {
  std::uint8_t b[4];
  if (stream.Read(b, 4) != 4) return std::nullopt;
  // The first byte is least significant: bytes 01 02 03 04 give 0x04030201.
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

bool WriteU32Le(ByteStream& stream, std::uint32_t value) {
  const std::uint8_t b[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return stream.Write(b, 4) == 4;
}

}  // namespace tessaroxa::imaging

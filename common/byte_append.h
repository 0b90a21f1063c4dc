// Field-by-field serialisation for the file formats the system writes (never a memcpy
// of a struct): little-endian for the Windows and TIFF formats, big-endian for PNG.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaroxa {

using Bytes = std::vector<std::uint8_t>;

inline void AppendU16Le(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void AppendU32Le(Bytes& out, std::uint32_t value) {
  AppendU16Le(out, static_cast<std::uint16_t>(value));
  AppendU16Le(out, static_cast<std::uint16_t>(value >> 16));
}

inline void AppendU32Be(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 24));
  out.push_back(static_cast<std::uint8_t>(value >> 16));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// Overwrites four bytes at offset, which the caller has already appended.
inline void PutU32Le(Bytes& out, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace tessaroxa

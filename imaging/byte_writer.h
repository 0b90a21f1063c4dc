// Little-endian appends and patches for the writers (field by field, never a struct).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaroxa::imaging {

using Bytes = std::vector<std::uint8_t>;

inline void AppendU16Le(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void AppendU32Le(Bytes& out, std::uint32_t value) {
  AppendU16Le(out, static_cast<std::uint16_t>(value));
  AppendU16Le(out, static_cast<std::uint16_t>(value >> 16));
}

inline void PutU32Le(Bytes& out, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace tessaroxa::imaging

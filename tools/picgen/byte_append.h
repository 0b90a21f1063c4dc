#pragma once

// Field-by-field serialisation for the file formats written here: PNG is
// big-endian, icon and cursor files are little-endian.

#include <cstdint>
#include <vector>

namespace tessaroxa::picgen {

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

}  // namespace tessaroxa::picgen

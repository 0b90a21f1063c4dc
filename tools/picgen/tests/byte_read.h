#pragma once

// Readers for the tests' own parsing of written files. They throw on a read past
// the end, which GoogleTest reports as a failure of the test that did it.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "tools/picgen/byte_append.h"

namespace tessaroxa::picgen::test_support {

inline void CheckRange(const Bytes& bytes, std::size_t offset, std::size_t count) {
  if (offset > bytes.size() || count > bytes.size() - offset) {
    throw std::out_of_range("read past the end of the written bytes");
  }
}

inline std::uint16_t ReadU16Le(const Bytes& bytes, std::size_t offset) {
  CheckRange(bytes, offset, 2);
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline std::uint32_t ReadU32Le(const Bytes& bytes, std::size_t offset) {
  CheckRange(bytes, offset, 4);
  return static_cast<std::uint32_t>(ReadU16Le(bytes, offset)) |
         static_cast<std::uint32_t>(ReadU16Le(bytes, offset + 2)) << 16;
}

inline std::uint32_t ReadU32Be(const Bytes& bytes, std::size_t offset) {
  CheckRange(bytes, offset, 4);
  return static_cast<std::uint32_t>(bytes[offset]) << 24 |
         static_cast<std::uint32_t>(bytes[offset + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[offset + 2]) << 8 | bytes[offset + 3];
}

}  // namespace tessaroxa::picgen::test_support

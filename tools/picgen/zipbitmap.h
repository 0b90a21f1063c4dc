#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "tools/picgen/byte_append.h"

namespace tessaroxa::picgen {

// The first four bytes that replace 89 50 4E 47 of the PNG signature: E6 "YZI".
inline constexpr std::array<std::uint8_t, 4> kZipBitmapMagic = {0xE6, 0x59, 0x5A, 0x49};

// The resource form of a picture: the PNG stream with its first four signature
// bytes replaced by kZipBitmapMagic. Throws std::invalid_argument unless `png`
// starts with the full 8-byte PNG signature.
Bytes PackZipBitmap(std::span<const std::uint8_t> png);

}  // namespace tessaroxa::picgen

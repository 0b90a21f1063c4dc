// The zero-free text form of a digest, and hexadecimal numbers in text.
#pragma once

#include <array>
#include <cstdint>

#include "resourcelibs/brandmint/md5.h"

namespace tessaroxa::brandmint {

// The 16 digest bytes with each zero byte at position k (1-based) replaced by
// k xor $EE, then a terminating zero: the text holds no zero before its end, so it
// survives every routine that stops at the first zero.
using DigestText = std::array<char, 17>;
DigestText ToDigestText(const Digest& digest);

// Hexadecimal digits to a number; a character that is no digit starts the number
// afresh from 0 and the scan goes on. Higher digits than fit are shifted out.
std::uint32_t HexToNumber(const char* text);

}  // namespace tessaroxa::brandmint

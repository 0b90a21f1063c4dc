/*
 * Renders a digest as a zero-free text and parses hexadecimal text loosely, restarting at any
 * non-digit.
 */
#include "resourcelibs/brandmint/digest_text.h"

namespace tessaroxa::brandmint {

DigestText ToDigestText(const Digest& digest) {
  DigestText text{};
  for (int i = 0; i < 16; ++i) {
    const int position = i + 1;
    const std::uint8_t byte =
        digest[i] != 0 ? digest[i] : static_cast<std::uint8_t>(position ^ 0xEE);
    text[i] = static_cast<char>(byte);
  }
  text[16] = '\0';
  return text;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::uint32_t HexToNumber(const char* text) {
  std::uint32_t value = 0;
  if (text == nullptr) return 0;
  for (; *text != '\0'; ++text) {
    const int digit = HexDigit(*text);
    // For example, "1G2" gives 2: the 'G' resets the 1, then 2 is read.
    value = digit < 0 ? 0 : value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace tessaroxa::brandmint

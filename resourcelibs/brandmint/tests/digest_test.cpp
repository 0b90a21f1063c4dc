/*
 * Tests the library's own MD5 and digest-text helpers directly, without the DLL. It checks
 * published MD5 values and values computed by md5sum, and that feeding input in pieces gives the
 * same digest as feeding it whole. It also checks the zero-byte substitution of ToDigestText and
 * the restart rule of HexToNumber.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "resourcelibs/brandmint/digest_text.h"
#include "resourcelibs/brandmint/md5.h"

namespace tessaroxa::brandmint {
namespace {

// The pair buffer has room for two digits and the terminating NUL that snprintf writes.
std::string Hex(const Digest& digest) {
  std::string text;
  char pair[3];
  for (std::uint8_t byte : digest) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

Digest Md5OfText(const std::string& text) {
  return Md5Of({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// The test suite of RFC 1321, appendix A.5.
TEST(Md5, GivesTheStandardsTestSuiteValues) {
  struct Case {
    const char* text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Hex(Md5OfText(c.text)), c.digest);
  }
}

// Texts around the 56- and 64-byte padding boundaries and beyond 7-bit characters,
// with md5sum's answers.
TEST(Md5, AgreesWithMd5sum) {
  struct Case {
    std::string text;
    const char* digest;
  };
  // With 55 bytes, the padding byte and the 8-byte length fit in one 64-byte block (55 + 1 + 8 =
  // 64). At 56 bytes they spill into a second block, and 64 bytes fills a block before any
  // padding.
  const Case cases[] = {
      {"Tessaroxa", "c3a160941495a91d52b1979ffda10ccf"},
      {"password", "5f933566e6a228758725650790720349"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
      {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
      {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
      {"\xe4\xb8\xad\xe6\x96\x87", "a7bac2239fcdcb3a067903d8077c4a07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Hex(Md5OfText(c.text)), c.digest);
  }
}

// Input fed in pieces that straddle blocks digests as it does in one go.
TEST(Md5, GivesTheSameDigestWhenFedInPieces) {
  const std::string text(200, 'x');
  // Seven-byte pieces cross the 64-byte block edges at different offsets for each length.
  for (std::size_t length : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 200u}) {
    SCOPED_TRACE(length);
    const std::string piece = text.substr(0, length);
    Md5 md5;
    for (std::size_t at = 0; at < length; at += 7) {
      const std::size_t take = std::min<std::size_t>(7, length - at);
      md5.Update({reinterpret_cast<const std::uint8_t*>(piece.data()) + at, take});
    }
    EXPECT_EQ(md5.Finish(), Md5OfText(piece));
  }
}

// An all-zero digest turns byte 0 into 1 ^ 0xEE = 0xEF, so the text never ends early.
TEST(DigestText, ReplacesZeroBytesByTheirPositionXorEE) {
  Digest digest{};
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<std::uint8_t>(0x10 + i);
  digest[2] = 0;   // position 3
  digest[15] = 0;  // position 16
  const DigestText text = ToDigestText(digest);
  EXPECT_EQ(static_cast<std::uint8_t>(text[2]), 0xED);
  EXPECT_EQ(static_cast<std::uint8_t>(text[15]), 0xFE);
  EXPECT_EQ(static_cast<std::uint8_t>(text[0]), 0x10);
  EXPECT_EQ(std::strlen(text.data()), 16u);
  EXPECT_EQ(text[16], '\0');

  const DigestText all_zero = ToDigestText(Digest{});
  EXPECT_EQ(static_cast<std::uint8_t>(all_zero[0]), 0xEF);
  EXPECT_EQ(std::strlen(all_zero.data()), 16u);
}

TEST(HexToNumber, ReadsDigitsAndRestartsAfterANonDigit) {
  struct Case {
    const char* text;
    std::uint32_t value;
  };
  // A non-hex character resets the value, so "12 " ends at 0 and "x7" at 7. Nine digits keep only
  // the last eight, because the top digit shifts out of 32 bits.
  const Case cases[] = {
      {"1F", 31},
      {"1G2", 2},
      {"", 0},
      {"ff", 255},
      {"DEADBEEF", 0xDEADBEEF},
      {"12 ", 0},
      {"x7", 7},
      {"123456789", 0x23456789},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HexToNumber(c.text), c.value);
  }
  EXPECT_EQ(HexToNumber(nullptr), 0u);
}

}  // namespace
}  // namespace tessaroxa::brandmint

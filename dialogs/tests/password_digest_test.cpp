#include "dialogs/password_digest.h"

#include <gtest/gtest.h>

#include "dialogs/tests/password_fakes.h"

namespace tessaroxa::dialogs {
namespace {

using test_support::Latin1Digester;
using test_support::Md5TextOf;

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(PasswordDigestTest, AbcStoresItsMd5Unchanged) {
  // MD5("abc") holds no zero byte, so its zero-free text is the digest itself.
  const StoredDigest expected = {0x90, 0x01, 0x50, 0x98, 0x3C, 0xD2, 0x4F, 0xB0,
                                 0xD6, 0x96, 0x3F, 0x7D, 0x28, 0xE1, 0x7F, 0x72};
  EXPECT_EQ(Latin1Digester()(L"abc"), expected);
}

TEST(PasswordDigestTest, EmptyPasswordIsSixteenZeros) {
  EXPECT_EQ(Latin1Digester()(L""), StoredDigest{});
  EXPECT_FALSE(HoldsPassword(StoredDigest{}));
}

TEST(PasswordDigestTest, ExactCodePageTextIsDigestedAsBefore) {
  // A password the code page holds keeps the digest stored by earlier versions.
  EXPECT_EQ(DigestInputOf(L"caf\u00E9", test_support::Latin1), Bytes({'c', 'a', 'f', 0xE9}));
  EXPECT_EQ(Latin1Digester()(L"caf\u00E9"), Md5TextOf(Bytes({'c', 'a', 'f', 0xE9})));
}

TEST(PasswordDigestTest, TextTheCodePageCannotHoldIsDigestedAsUtf8) {
  EXPECT_EQ(DigestInputOf(L"\u0100b", test_support::Latin1), Bytes({0xC4, 0x80, 'b'}));
  // A best-fit conversion would have made both "Ab" or "?b".
  const PasswordDigester digest = Latin1Digester();
  EXPECT_NE(digest(L"\u0100b"), digest(L"Ab"));
  EXPECT_NE(digest(L"\u0100b"), digest(L"?b"));
  EXPECT_NE(digest(L"\u0100b"), digest(L"\u0101b"));
}

TEST(PasswordDigestTest, Utf8OfEveryLength) {
  struct Case {
    std::wstring text;
    std::string bytes;
  };
  const Case cases[] = {
      {L"a", "a"},
      {L"\u00E9", Bytes({0xC3, 0xA9})},
      {L"\u5BC6", Bytes({0xE5, 0xAF, 0x86})},
      // A lone surrogate keeps its own three bytes instead of merging with another text.
      {std::wstring(1, static_cast<wchar_t>(0xD800)), Bytes({0xED, 0xA0, 0x80})},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Of(c.text), c.bytes);
  std::wstring pair;
  if constexpr (sizeof(wchar_t) == 2) {
    pair = {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
  } else {
    pair = {static_cast<wchar_t>(0x1F600)};
  }
  EXPECT_EQ(Utf8Of(pair), Bytes({0xF0, 0x9F, 0x98, 0x80}));
}

TEST(PasswordDigestTest, AnyNonZeroWordHoldsAPassword) {
  for (std::size_t word = 0; word < 4; ++word) {
    StoredDigest digest{};
    digest[word * 4 + 3] = 1;
    EXPECT_TRUE(HoldsPassword(digest)) << word;
  }
}

}  // namespace
}  // namespace tessaroxa::dialogs

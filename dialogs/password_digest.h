// The stored form of a start-up password: 16 bytes of the zero-free text of an MD5
// digest, all zero for no password. Which bytes are digested is decided here; the
// digest itself is the branding library's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tessaroxa::dialogs {

using StoredDigest = std::array<std::uint8_t, 16>;

// The password's text in the system code page, or nothing when the code page cannot
// hold it exactly (a character would become "?" or a look-alike).
using CodePageConverter = std::function<std::optional<std::string>(const std::wstring&)>;
// The stored form of non-empty 8-bit text.
using ByteDigester = std::function<StoredDigest(const std::string&)>;

// UTF-8 of the text; a lone UTF-16 surrogate is encoded on its own (three bytes), so
// different texts never share their bytes.
std::string Utf8Of(const std::wstring& text);

// The bytes whose digest is stored: the code page text when the conversion is exact, so
// that the digests of passwords stored before stay valid; else the UTF-8 text, so that
// two passwords never share a digest merely because the code page lacks a character.
std::string DigestInputOf(const std::wstring& text, const CodePageConverter& toCodePage);

// A stored form as four 32-bit words, the way digests are compared.
std::array<std::uint32_t, 4> DigestWords(const StoredDigest& digest);
// Any word not zero: a password is set.
bool HoldsPassword(const StoredDigest& digest);

// Computes the stored form of passwords: zeros for an empty text.
class PasswordDigester {
 public:
  PasswordDigester(CodePageConverter toCodePage, ByteDigester digest)
      : toCodePage_(std::move(toCodePage)), digest_(std::move(digest)) {}
  StoredDigest operator()(const std::wstring& password) const;

 private:
  CodePageConverter toCodePage_;
  ByteDigester digest_;
};

}  // namespace tessaroxa::dialogs

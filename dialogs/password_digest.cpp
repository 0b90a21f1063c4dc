/*
 * Chooses the bytes a password is digested from, and reads stored digests as words. The code-page
 * text is used when the converter returns it; otherwise the UTF-8 built here from the wide text is
 * used. PasswordDigester joins the converter and the byte digester, and turns an empty password
 * into an all-zero result without calling either.
 */
#include "dialogs/password_digest.h"

#include <cstring>

namespace tessaroxa::dialogs {

namespace {

// Picks one to four bytes by range; e.g. U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | code >> 6));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | code >> 12));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | code >> 18));
    out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string Utf8Of(const std::wstring& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // wchar_t holds UTF-16 units on Windows and whole code points elsewhere.
    std::uint32_t code = static_cast<std::uint32_t>(text[i]) & 0x1FFFFF;
    // Only a high unit followed by a low one is joined; e.g. D83D DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600.
    if (IsHighSurrogate(code) && i + 1 < text.size() &&
        IsLowSurrogate(static_cast<std::uint32_t>(text[i + 1]))) {
      const auto low = static_cast<std::uint32_t>(text[++i]);
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    // Masked values past the Unicode range become U+FFFD, so at most four bytes are written per
    // character.
    if (code > 0x10FFFF) code = 0xFFFD;
    AppendUtf8(out, code);
  }
  return out;
}

std::string DigestInputOf(const std::wstring& text, const CodePageConverter& toCodePage) {
  if (auto converted = toCodePage(text)) return *converted;
  return Utf8Of(text);
}

std::array<std::uint32_t, 4> DigestWords(const StoredDigest& digest) {
  std::array<std::uint32_t, 4> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Word i takes bytes 4i to 4i+3, with the first byte lowest.
    const std::size_t at = i * 4;
    // Little-endian, as the words lie in memory on every target of the program.
    words[i] = static_cast<std::uint32_t>(digest[at]) |
               static_cast<std::uint32_t>(digest[at + 1]) << 8 |
               static_cast<std::uint32_t>(digest[at + 2]) << 16 |
               static_cast<std::uint32_t>(digest[at + 3]) << 24;
  }
  return words;
}

bool HoldsPassword(const StoredDigest& digest) {
  for (const std::uint32_t word : DigestWords(digest)) {
    if (word != 0) return true;
  }
  return false;
}

StoredDigest PasswordDigester::operator()(const std::wstring& password) const {
  if (password.empty()) return {};
  return digest_(DigestInputOf(password, toCodePage_));
}

}  // namespace tessaroxa::dialogs

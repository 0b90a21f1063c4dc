// What may be handed to the shell's open operation as an address. The values come from
// files others write (the maker's file, a reseller's about values), so whatever reaches
// the shell from them is a web page or a mail address, never a program, a document or a
// command line; every window that opens such a value asks these functions, and a value
// they refuse is shown, if at all, as plain text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessaroxa {

// The longest text handed to the shell as an address, scheme included: the platform's
// URL limit. The shell's open call breaks on much longer ones, so they are refused
// rather than cut (a cut address opens some other page).
inline constexpr std::size_t kMaxShellAddress = 2048;

namespace detail {

// Characters a browser's command line could split or quote on, and those an address
// never holds unescaped.
inline bool UnsafeInShellAddress(wchar_t c) {
  return c <= 0x20 || (c >= 0x7F && c < 0xA0) ||
         std::wstring_view(L"\"<>\\^`{|}").find(c) != std::wstring_view::npos;
}

inline bool AsciiAlnum(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

inline bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  const auto lower = [](wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
  };
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [&](wchar_t a, wchar_t b) { return lower(a) == lower(b); });
}

// One "@" between a local part and a domain of plain characters, so that no header
// field ("?cc=", "&body=") or second address rides along.
inline bool PlainMailAddress(std::wstring_view address) {
  const std::size_t at = address.find(L'@');
  if (at == std::wstring_view::npos || at == 0 || at + 1 >= address.size() ||
      address.find(L'@', at + 1) != std::wstring_view::npos)
    return false;
  const auto local = [](wchar_t c) {
    return AsciiAlnum(c) || c == L'.' || c == L'-' || c == L'_' || c == L'+';
  };
  const auto domain = [](wchar_t c) {
    return AsciiAlnum(c) || c == L'.' || c == L'-' || c == L'_';
  };
  const std::wstring_view before = address.substr(0, at), after = address.substr(at + 1);
  return std::all_of(before.begin(), before.end(), local) &&
         std::all_of(after.begin(), after.end(), domain);
}

inline std::optional<std::wstring> WithinShellBound(std::wstring address) {
  if (address.size() > kMaxShellAddress) return std::nullopt;
  return address;
}

}  // namespace detail

// What the shell is handed for a web page: an "http://" or "https://" address (one that
// starts with "www." is opened as "http://..."), without blanks, quotes, angle brackets,
// backslashes or control characters, at most kMaxShellAddress long as opened; nothing
// for any other value.
inline std::optional<std::wstring> ShellWebAddress(const std::wstring& value) {
  if (value.size() > kMaxShellAddress ||
      std::any_of(value.begin(), value.end(), detail::UnsafeInShellAddress))
    return std::nullopt;
  for (std::wstring_view scheme : {L"http://", L"https://"}) {
    if (detail::StartsWithNoCase(value, scheme) && value.size() > scheme.size()) return value;
  }
  constexpr std::wstring_view kWww = L"www.";
  if (detail::StartsWithNoCase(value, kWww) && value.size() > kWww.size())
    return detail::WithinShellBound(L"http://" + value);
  return std::nullopt;
}

// "mailto:" and a plain address: a local part of letters, digits, ".", "-", "_" and "+"
// and a domain of letters, digits, ".", "-" and "_" around one "@", at most
// kMaxShellAddress long with its "mailto:"; nothing otherwise.
inline std::optional<std::wstring> ShellMailTo(const std::wstring& address) {
  if (address.size() > kMaxShellAddress || !detail::PlainMailAddress(address)) return std::nullopt;
  return detail::WithinShellBound(L"mailto:" + address);
}

// A web page, or "mailto:" and a plain address, as above (a value that names either).
inline std::optional<std::wstring> ShellOpenableAddress(const std::wstring& value) {
  constexpr std::wstring_view kMailTo = L"mailto:";
  if (detail::StartsWithNoCase(value, kMailTo)) return ShellMailTo(value.substr(kMailTo.size()));
  return ShellWebAddress(value);
}

}  // namespace tessaroxa

// Case-insensitive comparison of names: file and folder names, extensions, INI keys,
// component names, captions. The platform compares such names by upper-casing each
// code unit through its own table (the file system, CompareStringOrdinal, the profile
// calls), so this folds the same way, to capitals, and never through the C library,
// whose towupper and towlower change ASCII letters only in the "C" locale and follow
// whatever locale a host sets. Folding to capitals and folding to small letters differ
// on letters whose two forms do not map back onto each other: dotless i and long s
// fold to I and S, final sigma to sigma, the micro sign to mu; the Kelvin, Ohm and
// Angstrom signs, capital I with dot and capital sharp s are capitals already and stay
// apart from k, omega, a with ring, i and sharp s.
#pragma once

#include <algorithm>
#include <string_view>

namespace tessaroxa {

// The capital of a small letter of the scripts names are written in (Latin, Greek,
// Cyrillic, fullwidth Latin); every other code unit as it is.
constexpr char32_t UpperCaseLetter(char32_t c) {
  if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 0x20 : c;
  if (c < 0x100) {
    if (c == 0xB5) return 0x39C;  // micro sign: Greek capital mu
    if (c == 0xFF) return 0x178;  // y with diaeresis
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    return c;
  }
  if (c < 0x180) {
    if (c == 0x131) return U'I';  // dotless i
    if (c == 0x17F) return U'S';  // long s
    // Pairs, capital first; 0x138 and 0x149 have no capital, 0x178 is a capital.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    return c;
  }
  if (c >= 0x370 && c < 0x400) {
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x3D8 && c <= 0x3EF) return c & ~char32_t{1};  // archaic and Coptic pairs
    return c;
  }
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  // Cyrillic pairs from omega to the end of the block, capital first.
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF))
    return c & ~char32_t{1};
  if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c : c - 1;
  if (c == 0x4CF) return 0x4C0;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;  // fullwidth a-z
  return c;
}

// Whether two texts are equal when each code unit is folded to its capital.
template <typename Char>
constexpr bool SameText(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Char x, Char y) {
           return UpperCaseLetter(static_cast<char32_t>(x)) ==
                  UpperCaseLetter(static_cast<char32_t>(y));
         });
}

inline bool SameText(std::wstring_view a, std::wstring_view b) { return SameText<wchar_t>(a, b); }
inline bool SameText(std::u16string_view a, std::u16string_view b) {
  return SameText<char16_t>(a, b);
}

}  // namespace tessaroxa

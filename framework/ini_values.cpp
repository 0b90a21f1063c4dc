/*
 * Formats and parses INI value texts without regard to the locale. Every parser first trims blanks
 * and narrows the text to ASCII through NarrowTrimmed, then reads it with std::from_chars, which
 * must consume the whole text, so trailing characters fail. FormatIniFloat writes what
 * ParseIniFloat reads back, the NAN and INF words included, and ParseIniBool builds on
 * ParseIniInteger. SplitZeroList cuts the profile API's name lists apart.
 */
#include "framework/ini_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cwctype>

#include "framework/string_list.h"

namespace tessaroxa::framework {

namespace {

std::wstring Widen(const char* begin, const char* end) { return std::wstring(begin, end); }

// The characters of a number are ASCII; anything wider cannot be part of one.
std::optional<std::string> NarrowTrimmed(const std::wstring& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && std::iswspace(static_cast<wint_t>(text[first]))) ++first;
  while (last > first && std::iswspace(static_cast<wint_t>(text[last - 1]))) --last;
  std::string narrow;
  narrow.reserve(last - first);
  for (size_t i = first; i < last; ++i) {
    // A zero character or one above 0x7F makes the whole text unreadable as a number.
    if (text[i] <= 0 || text[i] > 0x7F) return std::nullopt;
    narrow.push_back(static_cast<char>(text[i]));
  }
  return narrow;
}

}  // namespace

std::wstring FormatIniBool(bool value) { return value ? L"1" : L"0"; }

std::wstring FormatIniInteger(int64_t value) { return std::to_wstring(value); }

std::wstring FormatIniFloat(double value) {
  if (std::isnan(value)) return L"NAN";
  if (std::isinf(value)) return value > 0 ? L"INF" : L"-INF";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Widen(buffer, result.ptr);
}

std::optional<int64_t> ParseIniInteger(const std::wstring& text) {
  std::optional<std::string> narrow = NarrowTrimmed(text);
  if (!narrow || narrow->empty()) return std::nullopt;
  std::string digits = *narrow;
  bool negative = false;
  // Only one sign is taken, and only from before the base prefix.
  if (digits[0] == '-' || digits[0] == '+') {
    negative = digits[0] == '-';
    digits.erase(0, 1);
  }
  int base = 10;
  if (!digits.empty() && digits[0] == '$') {
    base = 16;
    digits.erase(0, 1);
  } else if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.erase(0, 2);
  }
  // A sign after the prefix, as in "$-1", is refused here.
  if (digits.empty() || digits[0] == '-' || digits[0] == '+') return std::nullopt;
  uint64_t magnitude = 0;
  auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
  if (negative) {
    // The negative range reaches one further than the positive: a magnitude of 2^63 is allowed and
    // becomes INT64_MIN.
    if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return std::nullopt;
    // Unsigned subtraction wraps modulo 2^64, so the cast yields the negative value: a magnitude
    // of 128 (from "-$80") gives -128.
    return static_cast<int64_t>(0 - magnitude);
  }
  if (magnitude > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  return static_cast<int64_t>(magnitude);
}

std::optional<double> ParseIniFloat(const std::wstring& text) {
  std::optional<std::string> narrow = NarrowTrimmed(text);
  if (!narrow || narrow->empty()) return std::nullopt;
  std::string number = *narrow;
  // "1,5" becomes "1.5"; when a "." is present, commas are left in place and the parse fails.
  if (number.find('.') == std::string::npos) {
    size_t comma = number.find(',');
    if (comma != std::string::npos) number[comma] = '.';
  }
  const char* begin = number.data();
  // from_chars does not take a leading '+', so it is skipped; a '-' is left for from_chars to
  // read.
  if (*begin == '+') ++begin;
  double value = 0;
  // from_chars also reads "inf" and "nan" in any case, so the texts FormatIniFloat writes for
  // these values read back.
  auto result = std::from_chars(begin, number.data() + number.size(), value);
  if (result.ec != std::errc() || result.ptr != number.data() + number.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseIniBool(const std::wstring& text) {
  // Numbers are tried first, so "2" reads as true and "$0" as false.
  if (std::optional<int64_t> number = ParseIniInteger(text)) return *number != 0;
  if (SameText(text, L"true")) return true;
  if (SameText(text, L"false")) return false;
  return std::nullopt;
}

std::vector<uint8_t> NewIniFileBytes() { return {0xFF, 0xFE}; }

std::vector<std::wstring> SplitZeroList(const wchar_t* buffer, size_t length) {
  std::vector<std::wstring> items;
  if (!buffer) return items;
  size_t start = 0;
  // Stops at an empty text (two zeros in a row) or at the end of the buffer: for L"a\0bc\0\0" with
  // length 6, the items are "a" and "bc".
  while (start < length && buffer[start] != 0) {
    size_t end = start;
    while (end < length && buffer[end] != 0) ++end;
    items.emplace_back(buffer + start, end - start);
    // A last text that runs to `length` without a zero is still taken; start then passes length
    // and the loop ends.
    start = end + 1;
  }
  return items;
}

}  // namespace tessaroxa::framework

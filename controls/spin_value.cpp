/*
 * Converts between spin-edit text and numbers: one parser per value type, fixed-point and
 * hexadecimal formatting, the range clamp and the per-key filter. Each parser walks the text
 * character by character and refuses anything left over, so it accepts a single grammar. The
 * caller passes in the separator, the text and the selection. No function keeps state between
 * calls.
 */
#include "controls/spin_value.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/numeric.h"

namespace tessaroxa::controls {

namespace {

// Only ASCII digits count, so digits of other scripts make a text fail to parse.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int HexDigit(wchar_t c) {
  if (IsDigit(c)) return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

// Only the space character is trimmed, not tabs. An all-space text becomes empty and then fails in
// every parser.
std::wstring TrimSpaces(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// [sign] digits [separator digits] [e [sign] digits], at least one mantissa digit.
std::optional<double> ParseDecimal(const std::wstring& raw, wchar_t separator) {
  // The accepted characters are copied as ASCII with '.' in place of the separator, so strtod sees
  // one form; with separator ',' the text "  -1,5e3 " becomes "-1.5e3", which is -1500.
  const std::wstring text = TrimSpaces(raw);
  std::string ascii;
  size_t i = 0;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
    ascii += static_cast<char>(text[i++]);
  int digits = 0;
  while (i < text.size() && IsDigit(text[i])) ascii += static_cast<char>(text[i++]), ++digits;
  if (i < text.size() && text[i] == separator) {
    ascii += '.';
    ++i;
    while (i < text.size() && IsDigit(text[i])) ascii += static_cast<char>(text[i++]), ++digits;
  }
  // Digits on both sides of the separator share one count, so "5," and ",5" parse but "," and "-"
  // alone do not.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    ascii += 'e';
    ++i;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
      ascii += static_cast<char>(text[i++]);
    int exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i]))
      ascii += static_cast<char>(text[i++]), ++exponentDigits;
    // An exponent mark needs digits, so "1e" and "1e+" are refused.
    if (exponentDigits == 0) return std::nullopt;
  }
  // Any character the grammar did not take, such as the "a" in "12a", refuses the whole text.
  if (i != text.size()) return std::nullopt;
  const double value = std::strtod(ascii.c_str(), nullptr);
  // A text that overflows a double, such as "1e400", gives infinity and is refused.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// [sign] digits as a 64-bit integer.
std::optional<double> ParseWhole(const std::wstring& raw) {
  const std::wstring text = TrimSpaces(raw);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  if (i == text.size()) return std::nullopt;
  std::uint64_t magnitude = 0;
  // The negative limit is one larger, so "-9223372036854775808" parses while "9223372036854775808"
  // is refused.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - L'0');
    // This tests magnitude * 10 + digit <= limit without computing the product, which could wrap.
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  const double value = static_cast<double>(magnitude);
  return negative ? -value : value;
}

// Hexadecimal digits holding a 32-bit value, read in two's complement.
std::optional<double> ParseHex(const std::wstring& text) {
  // No sign, spaces or prefix are taken; only the hexadecimal digits themselves.
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (wchar_t c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // The test runs after each digit, so leading zeros pass ("000000FF") but a ninth significant
    // digit is refused.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  // The low 32 bits are read as signed, so "80000000" gives -2147483648.
  return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Fixed-point text of the value's 15 significant digits, rounded half away from zero
// at `decimals` digits: the digits the user sees do not depend on the binary residue
// (2.675 shows 2.68 with two digits).
std::wstring FormatFixed(double value, int decimals, wchar_t separator) {
  constexpr int kPrecision = 15;
  constexpr int kMaxDecimals = 18;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  if (decimals < 0) decimals = 0;
  char buffer[64];
  // From 1e15 up the text is exponent form, such as 1.23456789012345E+15, with only its point
  // swapped for the separator.
  if (std::fabs(value) >= 1e15) {
    // Too many digits before the point for the precision: exponent form.
    std::snprintf(buffer, sizeof buffer, "%.*E", kPrecision - 1, value);
    std::wstring text = Widen(buffer);
    if (const size_t dot = text.find(L'.'); dot != std::wstring::npos) text[dot] = separator;
    return text;
  }
  // The sign is dropped here and put back at the end, so rounding works on the magnitude only.
  std::snprintf(buffer, sizeof buffer, "%.*e", kPrecision - 1, std::fabs(value));
  // buffer: d.dddddddddddddde[+-]xx, the 15 significant digits and their exponent.
  std::string digits;
  for (const char* p = buffer; *p != '\0' && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  // For 2.675 the buffer is 2.67500000000000e+00, so pointAt is 1 and the digits split as "2" and
  // "67500000000000".
  const int pointAt = std::atoi(std::strchr(buffer, 'e') + 1) + 1;  // digits before the point
  std::string whole, fraction;
  // A value below 1 gets leading zeros in its fraction; 0.00123 has exponent -3, so pointAt is -2
  // and the fraction is "00123…".
  if (pointAt <= 0) {
    whole = "0";
    fraction = std::string(static_cast<size_t>(-pointAt), '0') + digits;
  } else if (pointAt >= kPrecision) {
    whole = digits + std::string(static_cast<size_t>(pointAt - kPrecision), '0');
  } else {
    whole = digits.substr(0, static_cast<size_t>(pointAt));
    fraction = digits.substr(static_cast<size_t>(pointAt));
  }
  const size_t kept = static_cast<size_t>(decimals);
  // Rounding is half away from zero at the first dropped digit. For 9.996 with two decimals that
  // digit is 6, so "999" carries to "1000".
  const bool roundUp = fraction.size() > kept && fraction[kept] >= '5';
  fraction.resize(kept, '0');
  std::string all = whole + fraction;
  if (roundUp) {
    size_t k = all.size();
    while (k > 0 && all[k - 1] == '9') all[--k] = '0';
    if (k > 0)
      ++all[k - 1];
    else
      all.insert(all.begin(), '1');
  }
  // The string is split again by the kept length because a carry can lengthen it: "1000" becomes
  // "10" and "00", so 9.996 shows 10.00.
  whole = all.substr(0, all.size() - kept);
  fraction = all.substr(all.size() - kept);
  const size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
  // A value that rounds to all zeros loses its sign: -0.001 with two decimals shows 0.00.
  const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
  std::wstring text = (value < 0 && !zero) ? L"-" : L"";
  text += Widen(whole);
  if (decimals > 0) text += separator + Widen(fraction);
  return text;
}

// Negative values show as 32-bit two's complement, so -10 gives "FFFFFFF6".
std::wstring FormatHex(std::int32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X",
                static_cast<unsigned>(static_cast<std::uint32_t>(value)));
  return Widen(buffer);
}

}  // namespace

std::optional<double> ParseSpinText(const std::wstring& text, TValueType type, wchar_t separator) {
  switch (type) {
    case vtFloat:
      return ParseDecimal(text, separator);
    case vtHex:
      return ParseHex(text);
    case vtInteger:
      break;
  }
  // A full stop sends the text through the decimal parser with the given separator, then the
  // result is cut toward zero: "-3.7" gives -3.
  if (text.find(L'.') != std::wstring::npos) {
    const std::optional<double> value = ParseDecimal(text, separator);
    if (!value) return std::nullopt;
    return std::trunc(*value);
  }
  return ParseWhole(text);
}

std::wstring FormatSpinValue(double value, TValueType type, int decimals, wchar_t separator) {
  switch (type) {
    case vtFloat:
      return FormatFixed(value, decimals, separator);
    case vtHex:
      return FormatHex(RoundToInt32(value));
    case vtInteger:
      break;
  }
  return std::to_wstring(Round(value));
}

// Equal bounds switch the clamp off, so any value passes unchanged.
double ClampSpinValue(double value, double minValue, double maxValue) {
  if (minValue == maxValue) return value;
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}

wchar_t NormaliseSpinKey(wchar_t key, wchar_t separator) { return key == 0x3002 ? separator : key; }

// The verdict depends on where the caret or selection sits relative to a sign or separator already
// in the text, so the same key can be accepted at one position and refused at another.
TSpinKeyVerdict FilterSpinKey(const TSpinKeyContext& c, wchar_t key) {
  const bool controlKey = key < 32;
  // With the editor disabled, only control keys other than backspace are accepted, so the text
  // cannot be changed by typing.
  if (!c.editorEnabled) return TSpinKeyVerdict{controlKey && key != 8, false};
  const std::wstring& text = c.text;
  // A negative start counts as 0 and a start past the end as the end, so substr never throws.
  const size_t start = std::min<size_t>(static_cast<size_t>(std::max(c.selStart, 0)), text.size());
  const std::wstring selected = text.substr(start, static_cast<size_t>(std::max(c.selLength, 0)));
  const bool hasSign = text.find_first_of(L"+-") != std::wstring::npos;
  // Nothing can be typed in front of a sign.
  if (hasSign && c.selStart == 0 && c.selLength == 0) return TSpinKeyVerdict{};

  std::wstring allowed = L"0123456789";
  // A sign may be typed only at the start of a text without one, or over a selection that holds
  // the sign: with "-12" and its "-" selected, "+" is accepted and replaces it.
  if ((!hasSign && c.selStart == 0) || selected.find_first_of(L"+-") != std::wstring::npos)
    allowed += L"+-";
  // A second separator is refused unless the selection being replaced holds the existing one.
  if (c.type == vtFloat && (text.find(c.separator) == std::wstring::npos ||
                            selected.find(c.separator) != std::wstring::npos))
    allowed += c.separator;
  if (c.type == vtHex) allowed += L"ABCDEFabcdef";

  // A control key is accepted but never marked as replacing the selection, even when text is
  // selected.
  const bool inAllowed = key < 256 && allowed.find(key) != std::wstring::npos;
  return TSpinKeyVerdict{inAllowed || controlKey, inAllowed && c.selLength > 0};
}

}  // namespace tessaroxa::controls

// The text forms of INI values, independent of the locale: Booleans "1"/"0", numbers
// with "." as the separator. The profile API only moves texts; these decide what the
// texts mean.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaroxa::framework {

std::wstring FormatIniBool(bool value);
std::wstring FormatIniInteger(int64_t value);
// Shortest text that reads back as the same double, with "." whatever the locale.
std::wstring FormatIniFloat(double value);

// Integers in decimal, or hexadecimal after "$" or "0x"; blanks around are ignored.
// Nothing when the text is not a whole number of the range.
std::optional<int64_t> ParseIniInteger(const std::wstring& text);
// Accepts "." and, for files written under another locale, ",".
std::optional<double> ParseIniFloat(const std::wstring& text);
// "1"/"0" as written; any other whole number counts as true when not zero, and
// "true"/"false" are understood too.
std::optional<bool> ParseIniBool(const std::wstring& text);

// The bytes a new INI file starts with: UTF-16LE byte-order mark, so the profile API
// keeps non-ASCII text in it.
std::vector<uint8_t> NewIniFileBytes();

// Splits a buffer of zero-terminated texts ended by an empty one (the form of section
// and key lists) into its texts; never reads past `length` characters.
std::vector<std::wstring> SplitZeroList(const wchar_t* buffer, size_t length);

}  // namespace tessaroxa::framework

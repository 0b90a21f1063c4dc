/*
 * Renders automation values and calls as the text lines that the fake office programs log, so
 * tests compare the native fake and the COM fake against the same strings.
 */
#include "officebridge/tests/call_log.h"

#include <charconv>

namespace tessaroxa::officebridge::test_support {

std::wstring FormatValue(const Value& value) {
  // Values print as Empty, True or False, decimal integers, or quoted strings; anything else, such
  // as an object, prints as <object>.
  if (std::holds_alternative<std::monostate>(value)) return L"Empty";
  if (const auto* b = std::get_if<bool>(&value)) return *b ? L"True" : L"False";
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_wstring(*i);
  if (const auto* d = std::get_if<double>(&value)) {
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back to the same double, such
    // as 52.5 or 0.1, with no locale involved.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), *d);
    return std::wstring(buffer, result.ptr);
  }
  if (const auto* s = std::get_if<std::wstring>(&value)) return L"\"" + *s + L"\"";
  return L"<object>";
}

std::wstring FormatPut(std::wstring_view path, const Value& value) {
  return std::wstring(path) + L" := " + FormatValue(value);
}

std::wstring FormatCall(std::wstring_view path, const std::vector<Argument>& args) {
  std::wstring line(path);
  line += L"(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) line += L", ";
    // Named arguments print as Name:=value and positional ones as the bare value, e.g. Left:=52.5.
    if (!args[i].name.empty()) line += args[i].name + L":=";
    line += FormatValue(args[i].value);
  }
  line += L")";
  return line;
}

}  // namespace tessaroxa::officebridge::test_support

#include "designer/web_address.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace tessaroxa::designer {
namespace {

bool StartsNoCase(std::wstring_view text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
  return true;
}

// Blanks and control characters let a value carry arguments or a second line.
bool Plain(std::wstring_view text) {
  return std::none_of(text.begin(), text.end(), [](wchar_t c) { return c <= L' ' || c == 0x7F; });
}

}  // namespace

std::optional<std::wstring> ShellSafeAddress(const std::wstring& value) {
  const size_t first = value.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::nullopt;
  const size_t last = value.find_last_not_of(L" \t");
  const std::wstring address = value.substr(first, last - first + 1);
  if (!Plain(address)) return std::nullopt;
  for (std::wstring_view scheme : {L"http://", L"https://", L"mailto:"})
    if (StartsNoCase(address, scheme))
      return address.size() > scheme.size() ? std::optional(address) : std::nullopt;
  if (StartsNoCase(address, L"www.") && address.size() > 4) return L"http://" + address;
  return std::nullopt;
}

}  // namespace tessaroxa::designer

#include "dialogs/about_rules.h"

#include <algorithm>
#include <cwctype>

namespace tessaroxa::dialogs {

namespace {

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](wchar_t a, wchar_t b) {
    return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
  });
}

bool HasControlCharacter(const std::wstring& text) {
  return std::any_of(text.begin(), text.end(),
                     [](wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); });
}

}  // namespace

std::optional<CaptionAndValue> SplitAboutPair(const std::wstring& entry) {
  const std::size_t bar = entry.find(L'|');
  if (bar == std::wstring::npos || bar == 0 || bar + 1 == entry.size()) return std::nullopt;
  return CaptionAndValue{entry.substr(0, bar), entry.substr(bar + 1)};
}

std::optional<std::wstring> OpenableWebAddress(const std::wstring& value) {
  if (HasControlCharacter(value)) return std::nullopt;
  for (const wchar_t* scheme : {L"http://", L"https://"}) {
    const std::wstring prefix = scheme;
    if (StartsWithNoCase(value, prefix) && value.size() > prefix.size()) return value;
  }
  const std::wstring www = L"www.";
  if (StartsWithNoCase(value, www) && value.size() > www.size()) return L"http://" + value;
  return std::nullopt;
}

std::optional<std::wstring> OpenableMailAddress(const std::wstring& address) {
  if (address.empty() || HasControlCharacter(address)) return std::nullopt;
  return L"mailto:" + address;
}

}  // namespace tessaroxa::dialogs

#include "designer/maker_contact.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

#include "designer/run_options.h"
#include "dialogs/about_rules.h"

namespace tessaroxa::designer {

namespace {

// Characters a browser's command line could split or quote on, and those an address
// never holds unescaped.
bool UnsafeInAddress(wchar_t c) {
  return c <= 0x20 || (c >= 0x7F && c < 0xA0) ||
         std::wstring_view(L"\"<>\\^`{|}").find(c) != std::wstring_view::npos;
}

bool AsciiAlnum(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

bool PlainMailAddress(const std::wstring& address) {
  const size_t at = address.find(L'@');
  if (at == std::wstring::npos || at == 0 || at + 1 >= address.size() ||
      address.find(L'@', at + 1) != std::wstring::npos)
    return false;
  const auto local = [](wchar_t c) {
    return AsciiAlnum(c) || c == L'.' || c == L'-' || c == L'_' || c == L'+';
  };
  const auto domain = [](wchar_t c) {
    return AsciiAlnum(c) || c == L'.' || c == L'-' || c == L'_';
  };
  return std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(at), local) &&
         std::all_of(address.begin() + static_cast<std::ptrdiff_t>(at) + 1, address.end(), domain);
}

bool StartsWithNoCase(const std::wstring& text, std::wstring_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](wchar_t a, wchar_t b) {
           return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
         });
}

}  // namespace

std::optional<std::wstring> ShellWebAddress(const std::wstring& value) {
  if (std::any_of(value.begin(), value.end(), UnsafeInAddress)) return std::nullopt;
  return dialogs::OpenableWebAddress(value);
}

std::optional<std::wstring> ShellMailTo(const std::wstring& address) {
  if (!PlainMailAddress(address)) return std::nullopt;
  return dialogs::OpenableMailAddress(address);
}

std::optional<std::wstring> ShellOpenableAddress(const std::wstring& value) {
  constexpr std::wstring_view kMailTo = L"mailto:";
  if (StartsWithNoCase(value, kMailTo)) return ShellMailTo(value.substr(kMailTo.size()));
  return ShellWebAddress(value);
}

MakerContact ReadMakerContact(const SettingsStore& maker) {
  MakerContact contact;
  const std::wstring page = maker.Read(kCommonSection, kMakerHomePageKey).value_or(L"");
  if (ShellWebAddress(page)) contact.homePage = page;
  const std::wstring mail = maker.Read(kCommonSection, kMakerMailKey).value_or(L"");
  if (ShellMailTo(mail)) contact.mail = mail;
  return contact;
}

}  // namespace tessaroxa::designer

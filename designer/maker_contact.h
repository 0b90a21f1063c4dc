// The maker's web page and mail address, which a reseller gives in the program folder's
// "Manufacturer\Manufacturer.ini" ([Common] HomePage and EmailAddr): the status bar
// shows them, the Help menu and the palette's eye open them, and the first start falls
// back to the page. Whatever reaches the shell from that file is a web page or a mail
// address, never a program, a document or a command line.
#pragma once

#include <optional>
#include <string>

#include "designer/settings_store.h"

namespace tessaroxa::designer {

inline constexpr wchar_t kMakerFile[] = L"Manufacturer\\Manufacturer.ini";
inline constexpr wchar_t kMakerHomePageKey[] = L"HomePage";
inline constexpr wchar_t kMakerMailKey[] = L"EmailAddr";
inline constexpr wchar_t kFirstGoWebKey[] = L"FirstGoWeb";

// What the shell is handed for a web page: an "http://" or "https://" address (one that
// starts with "www." is opened as "http://..."), without blanks, quotes, angle brackets
// or control characters; nothing for any other value.
std::optional<std::wstring> ShellWebAddress(const std::wstring& value);
// "mailto:" and a plain address: a local part and a domain of letters, digits, ".", "-",
// "_" (and "+" before the "@") around one "@", so no header field or second address
// rides along; nothing otherwise.
std::optional<std::wstring> ShellMailTo(const std::wstring& address);
// A web page, or "mailto:" and a plain address, as above (the first start's page).
std::optional<std::wstring> ShellOpenableAddress(const std::wstring& value);

struct MakerContact {
  std::wstring homePage;  // as the file gives it; empty when none or not a web page
  std::wstring mail;      // the plain address; empty when none or not a plain address
};
// The two values of the maker's file; one the shell may not be handed is dropped.
MakerContact ReadMakerContact(const SettingsStore& maker);

}  // namespace tessaroxa::designer

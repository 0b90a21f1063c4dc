// The maker's web page and mail address, which a reseller gives in the program folder's
// "Manufacturer\Manufacturer.ini" ([Common] HomePage and EmailAddr): the status bar
// shows them, the Help menu and the palette's eye open them, and the first start falls
// back to the page. What of that file may reach the shell is the one rule of
// "common/shell_address.h".
#pragma once

#include <string>

#include "common/shell_address.h"
#include "designer/settings_store.h"

namespace tessaroxa::designer {

inline constexpr wchar_t kMakerFile[] = L"Manufacturer\\Manufacturer.ini";
inline constexpr wchar_t kMakerHomePageKey[] = L"HomePage";
inline constexpr wchar_t kMakerMailKey[] = L"EmailAddr";
inline constexpr wchar_t kFirstGoWebKey[] = L"FirstGoWeb";

struct MakerContact {
  std::wstring homePage;  // as the file gives it; empty when none or not a web page
  std::wstring mail;      // the plain address; empty when none or not a plain address
};
// The two values of the maker's file; one the shell may not be handed is dropped.
MakerContact ReadMakerContact(const SettingsStore& maker);

}  // namespace tessaroxa::designer

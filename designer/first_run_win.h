// The first start of a program folder (no settings file yet) opens the maker's page
// once. The shell's open goes through a service the program sets at start, so tests
// never open a browser.
#pragma once

#include <functional>
#include <string>

namespace tessaroxa::designer {

using ShellOpenService = std::function<void(const std::wstring& address)>;
void SetShellOpenService(ShellOpenService service);

// Opens the maker's page when `programFolder` holds no settings file yet; only web
// and mail addresses are opened. The address opened, or "" when none was.
std::wstring OpenFirstRunPage(const std::wstring& programFolder, const std::wstring& home_page);

}  // namespace tessaroxa::designer

// Paths under the program folder, joined with exactly one separator whether or not the
// folder already ends with one.
#pragma once

#include <string>
#include <string_view>

namespace tessaroxa::dialogs {

// `folder` and `name` with one backslash between them; an empty folder gives `name`.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

// The language pack read when the one handed in does not exist.
inline constexpr std::wstring_view kDefaultLanguagePack = L"Languages\\CHINESE_SIMPLIFIED.INI";

}  // namespace tessaroxa::dialogs

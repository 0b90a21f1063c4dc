// The host program's folder, under which "Languages\" and "Manufacturer\" are found, and
// the language pack a dialog reads.
#pragma once

#include <string>

namespace tessaroxa::dialogs {

// The folder of the running program (not of this library), with a trailing backslash;
// taken on first use and kept.
const std::wstring& AppFolder();

// `path` when that file exists, else the default pack under the program folder.
std::wstring LanguageFileOrDefault(const std::wstring& path);

}  // namespace tessaroxa::dialogs

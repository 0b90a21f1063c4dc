// The host program's folder, under which "Languages\" and "Manufacturer\" are found, and
// the language pack a dialog reads.
#pragma once

#include <windows.h>

#include <string>

namespace tessaroxa::dialogs {

// The folder of the running program (not of this library), with a trailing backslash;
// taken on first use and kept.
const std::wstring& AppFolder();

// `path` when that file exists, else the default pack under the program folder.
std::wstring LanguageFileOrDefault(const std::wstring& path);

// The reseller's folder under the program folder, with a trailing backslash.
std::wstring ManufacturerFolder();

// The reseller's picture `name` from that folder; 0 when the file is missing or does
// not decode.
HBITMAP ResellerPicture(const wchar_t* name);

}  // namespace tessaroxa::dialogs

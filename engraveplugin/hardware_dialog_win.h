// The hardware settings dialog, as the main program's export and the engrave dialog
// open it.
#pragma once

#include <windows.h>

#include <string>

namespace tessaroxa::engraveplugin {

// Shows the dialog modally, owned by `owner`, with the texts of the language pack; true
// when it closed with OK or its settings were applied. The settings record must have
// been loaded.
bool ShowHardwareDialog(HWND owner, const std::wstring& language_file);

}  // namespace tessaroxa::engraveplugin

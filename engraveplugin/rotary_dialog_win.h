// The rotary attachment dialog, as the engrave dialog opens it.
#pragma once

#include <windows.h>

#include <string>

namespace tessaroxa::engraveplugin {

// Shows the dialog modally, owned by `owner`, with the texts of the language pack; OK
// stores the attachment in the settings record and file. True on OK.
bool ShowRotaryDialog(HWND owner, const std::wstring& language_file);

}  // namespace tessaroxa::engraveplugin

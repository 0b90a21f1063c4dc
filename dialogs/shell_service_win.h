// The shell's open operation, replaceable so that no test opens a browser or a mail
// program. The default is the real ShellExecuteW.
#pragma once

#include <windows.h>

namespace tessaroxa::dialogs {

// Opens a file, a web address or a "mailto:" address; answers as ShellExecuteW does.
using ShellOpenFn = HINSTANCE (*)(HWND owner, const wchar_t* fileOrAddress);

// Installs `open` (nullptr restores the default) and returns the previous one.
ShellOpenFn SetShellOpenService(ShellOpenFn open);

// The shell's open operation through the installed service: no verb, no parameters,
// no folder, shown normally.
HINSTANCE ShellOpen(HWND owner, const wchar_t* fileOrAddress);

}  // namespace tessaroxa::dialogs

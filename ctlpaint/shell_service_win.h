// The shell's file operations, replaceable so that tests never meet a confirmation
// box. The default is the real SHFileOperationW.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace tessaroxa::ctlpaint {

using ShellFileOperationFn = int (*)(SHFILEOPSTRUCTW* operation);

// Installs `operation` (nullptr restores the default) and returns the previous one.
ShellFileOperationFn SetShellFileOperation(ShellFileOperationFn operation);

// Runs one operation through the installed service; true when the shell reported
// success and the user did not abort.
bool RunShellFileOperation(SHFILEOPSTRUCTW& operation);

}  // namespace tessaroxa::ctlpaint

// The box of a file that could not be written, as every command that writes one shows
// it: the file's name, the pack's text and the system's reason.
#pragma once

#include <windows.h>

#include <string>

namespace tessaroxa::designer {

// `error` is the failing call's code, taken at once: a later call may have replaced the
// thread's last error with one of its own. 0 gives no reason.
void ShowWriteFailure(HWND owner, const std::wstring& name, DWORD error);

}  // namespace tessaroxa::designer

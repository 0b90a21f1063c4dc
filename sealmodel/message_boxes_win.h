// The seal model's message boxes, titled with the application's title, shown through the
// framework's prompt service; each returns the button pressed (IDYES, IDOK, ...).
#pragma once

#include <windows.h>

#include <string>

namespace tessaroxa::sealmodel {

int MsgBoxYesNo(HWND owner, const std::wstring& text);
int MsgBoxYesNoCancel(HWND owner, const std::wstring& text);
int MsgBoxInfo(HWND owner, const std::wstring& text);
int MsgBoxWarning(HWND owner, const std::wstring& text);
int MsgBoxError(HWND owner, const std::wstring& text);

// A printer is installed and the chosen one gives a device context.
bool PrinterInstalled();

}  // namespace tessaroxa::sealmodel

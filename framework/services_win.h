// Calls that would block or reach outside the program in a test (modal message boxes,
// the real mouse position) go through one replaceable service each. The default is the
// real Win32 call; tests install answers.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace tessaroxa::framework {

// Shows a message box and returns the button chosen (IDOK, IDYES, ...).
using TPromptService = std::function<int(HWND owner, const std::wstring& text,
                                         const std::wstring& caption, UINT flags)>;
// Passing an empty function restores the default.
void SetPromptService(TPromptService service);
int ShowPrompt(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);
// The system's text for an error code, for a box that says why a call failed; "Error n"
// when the system has none.
std::wstring SystemErrorText(DWORD error);

struct TCursorService {
  std::function<POINT()> getPos;
  std::function<void(POINT)> setPos;
};
void SetCursorService(TCursorService service);
POINT CursorPos();
void SetCursorPos(POINT screenPoint);

// Confines the cursor to a screen rectangle (nullptr frees it again).
using TCursorClipService = std::function<void(const RECT* screenRect)>;
void SetCursorClipService(TCursorClipService service);
void ClipCursorTo(const RECT* screenRect);

}  // namespace tessaroxa::framework

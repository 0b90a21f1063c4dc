/*
 * Routes message boxes, the cursor position and cursor clipping through replaceable functions held
 * in file-level globals. Each entry point calls the installed function when one is set and the
 * Win32 call otherwise.
 */
#include "framework/services_win.h"

namespace tessaroxa::framework {

namespace {

TPromptService gPrompt;
TCursorService gCursor;
TCursorClipService gCursorClip;

}  // namespace

void SetPromptService(TPromptService service) { gPrompt = std::move(service); }

int ShowPrompt(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
  if (gPrompt) return gPrompt(owner, text, caption, flags);
  return MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

std::wstring SystemErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  // The system allocates the buffer, which LocalFree releases below; a language of 0 lets the
  // system choose its default language.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text =
      length > 0 && buffer != nullptr ? std::wstring(buffer, length) : std::wstring();
  if (buffer != nullptr) LocalFree(buffer);
  // System messages end in a line break and sometimes a space, which are trimmed so the text fits
  // inside a sentence.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
    text.pop_back();
  // A code with no system text, or with text that was all whitespace, ends up here.
  if (text.empty()) text = L"Error " + std::to_wstring(error);
  return text;
}

void SetCursorService(TCursorService service) { gCursor = std::move(service); }

POINT CursorPos() {
  if (gCursor.getPos) return gCursor.getPos();
  POINT point{};
  ::GetCursorPos(&point);
  return point;
}

void SetCursorPos(POINT screenPoint) {
  if (gCursor.setPos) {
    gCursor.setPos(screenPoint);
    return;
  }
  ::SetCursorPos(screenPoint.x, screenPoint.y);
}

void SetCursorClipService(TCursorClipService service) { gCursorClip = std::move(service); }

void ClipCursorTo(const RECT* screenRect) {
  if (gCursorClip) {
    gCursorClip(screenRect);
    return;
  }
  ::ClipCursor(screenRect);
}

}  // namespace tessaroxa::framework

#include "framework/services_win.h"

namespace framework {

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

}  // namespace framework

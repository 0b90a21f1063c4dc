// Routines shared by the seal model, the designer's controls and its windows: events,
// the cursor (through the framework's cursor service), repaint-on-change field setters,
// bounds of controls, the drag frame and picture loading into a pair of bitmaps.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "framework/controls_win.h"
#include "framework/thread_win.h"

namespace tessaroxa::sealmodel {

class TQelSeal32Basic;

// Fires the event when one is assigned.
void CallNotifyEvent(framework::TControl* sender, const framework::TNotifyEvent& event);

// Sets the cursor to where it is, so that its shape is chosen again.
void RefreshCursor();
// Confines the cursor to the control's client area; `rect` receives it in screen
// coordinates.
void ClipCursorToControl(framework::TControl* control, RECT& rect);
// Confines the cursor so that a seal grabbed at `grab` (in its own coordinates) stays
// inside its parent's client area.
void ClipCursorForSeal(framework::TControl* seal, POINT grab);
// Confines the cursor so that `rect`, grabbed at `grab` (both in the control's client
// coordinates), stays inside the control's client area.
void ClipCursorForRect(framework::TControl* control, const RECT& rect, POINT grab);

// Frees a thread object unless it frees itself, stopping it first and waiting for it;
// never raises. True when one was given.
bool FreeThreadObject(framework::TThread* thread);

// When the value differs: store it and repaint the control (when given). True when stored.
template <class T>
bool AssignValue(T& field, framework::TControl* control, const T& value) {
  if (field == value) return false;
  field = value;
  if (control != nullptr) control->Invalidate();
  return true;
}
inline bool AssignColor(COLORREF& f, framework::TControl* c, COLORREF v) {
  return AssignValue(f, c, v);
}

// A drag step: the distance the mouse moved on the screen since the last step.
using TDragEvent = std::function<void(framework::TControl* sender, POINT delta)>;
// When the event is assigned: `newScreenPoint` := `clientPoint` on the screen, and the
// event gets its distance from `lastScreenPoint`.
void FireDragEvent(framework::TControl* control, POINT lastScreenPoint, POINT clientPoint,
                   POINT& newScreenPoint, const TDragEvent& event);

// The union of the bounds of the visible children (empty when none).
RECT ChildControlsBounds(framework::TWinControl* control);
// The part of the control that shows through all its parents; empty when hidden.
RECT ControlVisibleBounds(framework::TControl* control);

// The dotted XOR frame of `rect` on the control's parent, when dragging does not show
// the seals themselves; a second call erases it.
void DrawDragFrame(framework::TControl* control, const RECT& rect);

bool IsTextElement(const TQelSeal32Basic* element);
bool IsImageElement(const TQelSeal32Basic* element);

// Both bitmaps deleted, then the file loaded when it exists.
void LoadPictureFile(HBITMAP& picture, HBITMAP& scaled, const std::wstring& fileName);
// Both bitmaps deleted, then the fingerprint pattern of a code other than -1.
void LoadFingerprint(HBITMAP& picture, HBITMAP& scaled, std::int32_t code);

// Invalidates both rectangles without erasing and updates the window.
void InvalidateTwo(HWND window, const RECT& first, const RECT& second);

}  // namespace tessaroxa::sealmodel

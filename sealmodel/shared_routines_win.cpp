/*
 * Windows-side helpers built on framework controls. The cursor-confining routines compute a
 * client-coordinate range with CursorClipForRect, then convert it to the screen through
 * ClientToScreen and hand it to the framework's ClipCursorTo. The rest cover firing events,
 * freeing threads, measuring the bounds of visible controls, drawing the drag frame, loading
 * pictures into a picture/scaled bitmap pair and repainting two rectangles together.
 */
#include "sealmodel/shared_routines_win.h"

#include <algorithm>
#include <vector>

#include "ctlpaint/paintvane.h"
#include "framework/services_win.h"
#include "imaging/pixvane.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/shared_routines.h"

namespace tessaroxa::sealmodel {

namespace {

IntRect ToIntRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Confines the cursor to `clip`, given in the client coordinates of `control`.
void ClipInClient(framework::TControl* control, const IntRect& clip) {
  const POINT topLeft = control->ClientToScreen(POINT{clip.left, clip.top});
  // The screen rect keeps the clip's width and height, moved to the clip's top-left corner on the
  // screen.
  const RECT screen{topLeft.x, topLeft.y, topLeft.x + (clip.right - clip.left),
                    topLeft.y + (clip.bottom - clip.top)};
  framework::ClipCursorTo(&screen);
}

RECT UnionOfVisible(const std::vector<framework::TControl*>& controls) {
  RECT bounds{};
  for (framework::TControl* control : controls) {
    // Null and hidden controls are skipped, so a list with no visible control yields an all-zero
    // RECT.
    if (control == nullptr || !control->Visible()) continue;
    const RECT r = control->BoundsRect();
    if (IsRectEmpty(&bounds))
      bounds = r;
    else
      UnionRect(&bounds, &bounds, &r);
  }
  return bounds;
}

}  // namespace

void CallNotifyEvent(framework::TControl* sender, const framework::TNotifyEvent& event) {
  if (event) event(sender);
}

void RefreshCursor() { framework::SetCursorPos(framework::CursorPos()); }

void ClipCursorToControl(framework::TControl* control, RECT& rect) {
  const RECT client = control->ClientRect();
  const POINT topLeft = control->ClientToScreen(POINT{client.left, client.top});
  // The client rect is moved to the screen by its top-left corner, keeping its width and height.
  rect = RECT{topLeft.x, topLeft.y, topLeft.x + client.right - client.left,
              topLeft.y + client.bottom - client.top};
  framework::ClipCursorTo(&rect);
}

void ClipCursorForSeal(framework::TControl* seal, POINT grab) {
  framework::TWinControl* parent = seal->Parent();
  if (parent == nullptr) return;
  const RECT bounds = seal->BoundsRect();
  // The grab point comes in the seal's own coordinates; adding the seal's left and top moves it
  // into the parent's client coordinates, where both rects lie.
  const IntRect clip = CursorClipForRect(ToIntRect(parent->ClientRect()), ToIntRect(bounds),
                                         bounds.left + grab.x, bounds.top + grab.y);
  ClipInClient(parent, clip);
}

void ClipCursorForRect(framework::TControl* control, const RECT& rect, POINT grab) {
  const IntRect clip =
      CursorClipForRect(ToIntRect(control->ClientRect()), ToIntRect(rect), grab.x, grab.y);
  ClipInClient(control, clip);
}

bool FreeThreadObject(framework::TThread* thread) {
  if (thread == nullptr) return false;
  try {
    // A thread that frees itself is left alone but still counts as given, so the function returns
    // true.
    if (thread->FreeOnTerminate()) return true;
    // Its Execute may still use the derived part, which goes before the base waits.
    thread->TerminateAndWait();
    delete thread;
  } catch (...) {
    // Freeing a thread must never bring its owner down.
  }
  return true;
}

void FireDragEvent(framework::TControl* control, POINT lastScreenPoint, POINT clientPoint,
                   POINT& newScreenPoint, const TDragEvent& event) {
  if (!event) return;
  newScreenPoint = control->ClientToScreen(clientPoint);
  // Example: last (100,100) and new (103,98) pass a delta of (3,-2). The caller stores
  // newScreenPoint as the next step's last point; without an event it stays unchanged.
  event(control, POINT{newScreenPoint.x - lastScreenPoint.x, newScreenPoint.y - lastScreenPoint.y});
}

RECT ChildControlsBounds(framework::TWinControl* control) {
  std::vector<framework::TControl*> children;
  // Children are collected in index order; UnionOfVisible drops null and hidden ones.
  for (int i = 0; i < control->ControlCount(); ++i) children.push_back(control->Controls(i));
  return UnionOfVisible(children);
}

RECT ControlVisibleBounds(framework::TControl* control) {
  RECT rect{};
  framework::TWinControl* parent = control->Parent();
  // A control that is not showing, or has no parent, yields an all-zero RECT.
  if (!control->Showing() || parent == nullptr) return rect;
  const RECT b = control->BoundsRect();
  ControlVisibleRect(&rect, parent->Handle(), b.left, b.top, b.right, b.bottom);
  return rect;
}

void DrawDragFrame(framework::TControl* control, const RECT& rect) {
  framework::TWinControl* parent = control->Parent();
  // Nothing is drawn while GDragDropDisplay is set, without a parent, or before the parent has a
  // window handle.
  if (GDragDropDisplay || parent == nullptr || !parent->HandleAllocated()) return;
  ControlParentDrawFocus(parent->Handle(), rect.left, rect.top, rect.right, rect.bottom);
}

bool IsTextElement(const TQelSeal32Basic* element) {
  // Only kinds 20 through 22 inclusive count as text; a null element is neither text nor image.
  return element != nullptr && element->Kind() >= 20 && element->Kind() <= 22;
}

bool IsImageElement(const TQelSeal32Basic* element) {
  return element != nullptr && element->Kind() == 12;
}

void LoadPictureFile(HBITMAP& picture, HBITMAP& scaled, const std::wstring& fileName) {
  // Both handles are released first, so a failed load leaves no old picture behind; scaled gets no
  // new bitmap here.
  DeleteHandle(picture);
  DeleteHandle(scaled);
  picture = LoadPictureBitmap(fileName);
}

void LoadFingerprint(HBITMAP& picture, HBITMAP& scaled, std::int32_t code) {
  DeleteHandle(picture);
  DeleteHandle(scaled);
  // For code -1, picture stays as DeleteHandle left it.
  if (code != -1) picture = FingerprintFromIndex(code);
}

void InvalidateTwo(HWND window, const RECT& first, const RECT& second) {
  // FALSE skips erasing the background; UpdateWindow then paints both invalid regions in one pass.
  InvalidateRect(window, &first, FALSE);
  InvalidateRect(window, &second, FALSE);
  UpdateWindow(window);
}

}  // namespace tessaroxa::sealmodel

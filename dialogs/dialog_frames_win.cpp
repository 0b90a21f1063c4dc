/*
 * Builds the two dialog frames and the helpers every dialog shares. The fixed-frame form turns
 * client hits into caption drags. The own-frame form paints its whole face, lights its close box
 * from WM_NCHITTEST and tracks the non-client leave to dim it again. It also swallows non-client
 * button messages on the box, so only a release on the lit box cancels. The owner binding re-owns
 * the application window to the caller's window for its lifetime and restores the old owner when
 * destroyed.
 */
#include "dialogs/dialog_frames_win.h"

#include <windowsx.h>

#include "common/gdi_holders_win.h"
#include "controls/foundations_win.h"
#include "ctlpaint/paintvane.h"
#include "dialogs/own_frame.h"
#include "framework/application_win.h"
#include "framework/module_win.h"

namespace tessaroxa::dialogs {

void InitializeDialogs() {
  framework::InitializeFramework();
  controls::InitializeControls();
}

void ApplyDialogFonts(framework::TCustomForm* form) {
  form->SetFont(framework::Screen().IconFont());
  controls::ApplySegoeUIFont(form);
}

// The form owns and parents the button; a modal result other than mrOk or mrCancel sets neither
// the default nor the cancel flag.
controls::TQelUnicodeButton* NewDialogButton(framework::TCustomForm* form, int modalResult) {
  auto* button = new controls::TQelUnicodeButton(form);
  button->SetParent(form);
  button->SetModalResult(modalResult);
  if (modalResult == framework::mrOk) button->SetDefault(true);
  if (modalResult == framework::mrCancel) button->SetCancel(true);
  return button;
}

// ---- TFixedFrameForm ----

TFixedFrameForm::TFixedFrameForm(framework::TComponent* owner) : TCustomForm(owner) {
  SetBorderStyle(framework::TFormBorderStyle::Dialog);
  SetFont(framework::Screen().IconFont());
}

void TFixedFrameForm::WndProc(framework::TMessage& message) {
  TCustomForm::WndProc(message);
  // Only HTCLIENT is replaced, so the border codes the base handler answers stay as they are.
  if (message.msg == WM_NCHITTEST && message.result == HTCLIENT) message.result = HTCAPTION;
}

// ---- TOwnFrameForm ----

TOwnFrameForm::TOwnFrameForm(framework::TComponent* owner) : TCustomForm(owner) {
  SetBorderStyle(framework::TFormBorderStyle::None);
  SetDoubleBuffered(true);
  SetFont(framework::Screen().IconFont());
}

// Order matters: the gradient first, then the caption strip, then the close box, and the dialog's
// own face last on top.
void TOwnFrameForm::PaintWindow(HDC dc) {
  GradientDrawBkgnd(dc, Width(), Height());
  DrawFormNClient(dc, Width(), Height());
  DrawCloseButton(dc, Width(), closeBoxLit_ ? 1 : 0);
  PaintFace(dc);
}

void TOwnFrameForm::PaintCloseBox(HDC dc) {
  const BoxRect box = CloseBoxRect(Width());
  // SaveDC and RestoreDC undo the clip, so later drawing on the same DC is not limited to the box.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  // The strip under the box first, so that a lit cross is covered before the plain one.
  DrawFormNClient(dc, Width(), Height());
  DrawCloseButton(dc, Width(), closeBoxLit_ ? 1 : 0);
  RestoreDC(dc, saved);
}

void TOwnFrameForm::SetCloseBoxLit(bool lit) {
  // An unchanged state returns early, so repeated hit tests while hovering do not repaint the box.
  if (lit == closeBoxLit_) return;
  closeBoxLit_ = lit;
  // Before the window exists only the flag changes; the next full paint draws the box from it.
  if (!HandleAllocated()) return;
  // Only the box changes: it is drawn straight onto the window.
  const WindowDC dc(Handle(), DcArea::kWholeWindow);
  if (!dc) return;
  PaintCloseBox(dc.get());
}

LRESULT TOwnFrameForm::HitTest(LPARAM screenPoint) {
  // The coordinates are read as signed values, so points on a monitor left of or above the primary
  // one convert correctly.
  const POINT point = ScreenToClient(POINT{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)});
  const bool onBox = HitOwnFrame(point.x, point.y, Width()) == OwnFrameHit::CloseBox;
  SetCloseBoxLit(onBox);
  // Every point answers either HTSYSMENU or HTCAPTION, so the whole form drags except the box.
  return onBox ? HTSYSMENU : HTCAPTION;
}

void TOwnFrameForm::WndProc(framework::TMessage& message) {
  switch (message.msg) {
    case WM_NCHITTEST:
      message.result = HitTest(message.lParam);
      return;
    case WM_NCMOUSEMOVE:
      // So that the box goes dark again when the mouse leaves the dialog from it.
      if (!trackingLeave_ && HandleAllocated()) {
        // TME_NONCLIENT asks for WM_NCMOUSELEAVE. The flag keeps each move from arming the
        // tracking again until the leave arrives and clears it.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, Handle(), 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
      }
      break;
    case WM_NCMOUSELEAVE:
      trackingLeave_ = false;
      SetCloseBoxLit(false);
      message.result = 0;
      return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
      // The box answers the system-menu code only to be told apart from the caption:
      // the platform must not open a system menu or close the dialog on its own.
      if (message.wParam == HTSYSMENU) {
        message.result = 0;
        return;
      }
      break;
    case WM_NCLBUTTONUP:
      if (message.wParam == HTSYSMENU) {
        // A release counts only while the box is lit, that is, when the last hit test found the
        // pointer on it.
        if (closeBoxLit_) CloseAsCancel();
        message.result = 0;
        return;
      }
      break;
    default:
      break;
  }
  TCustomForm::WndProc(message);
}

void TOwnFrameForm::CloseAsCancel() {
  SetCloseBoxLit(false);
  // A modal dialog ends with mrCancel as its result; a modeless one is just closed.
  if (Modal()) {
    SetModalResult(framework::mrCancel);
  } else {
    Close();
  }
}

// ---- TDialogOwnerBinding ----

TDialogOwnerBinding::TDialogOwnerBinding(HWND owner)
    : application_(framework::Application().Handle()),
      previous_(GetWindowLongPtrW(application_, GWLP_HWNDPARENT)) {
  // A null or dead owner leaves the owner unchanged, but the destructor still writes back the
  // value read before.
  if (owner && IsWindow(owner))
    SetWindowLongPtrW(application_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

TDialogOwnerBinding::~TDialogOwnerBinding() {
  // Skipped when the application window is already gone.
  if (IsWindow(application_)) SetWindowLongPtrW(application_, GWLP_HWNDPARENT, previous_);
}

}  // namespace tessaroxa::dialogs

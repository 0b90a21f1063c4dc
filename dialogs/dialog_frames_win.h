// The two frames the library's dialogs are built on, the fonts every dialog takes, and
// the binding of the library's application window to the caller's owner window.
#pragma once

#include <windows.h>

#include "controls/unicode_button_win.h"
#include "framework/controls_win.h"

namespace tessaroxa::dialogs {

// The framework and the control set, made ready on the calling (main) thread; every
// export that shows a dialog calls it first. Never from DllMain.
void InitializeDialogs();

// The screen's icon font for the form, then "Segoe UI" for its edits where the system
// has it. Call once the controls are made.
void ApplyDialogFonts(framework::TCustomForm* form);

// The OK (mrOk: the default button, pressed by Enter) or Cancel (mrCancel: pressed by
// Esc) button of `form`, placed later by the dialog.
controls::TQelUnicodeButton* NewDialogButton(framework::TCustomForm* form, int modalResult);

// A dialog with the platform's dialog border; any free spot of the client area drags
// it as its caption would.
class TFixedFrameForm : public framework::TCustomForm {
 public:
  explicit TFixedFrameForm(framework::TComponent* owner);

 protected:
  void WndProc(framework::TMessage& message) override;
};

// A borderless dialog that paints its own face off screen: the gradient, the caption
// strip and the close box at the top right. The close box lights while the mouse is on
// it; releasing the left button on the lit box closes the dialog as Cancel. Everything
// else drags the dialog.
class TOwnFrameForm : public framework::TCustomForm {
 public:
  explicit TOwnFrameForm(framework::TComponent* owner);
  bool CloseBoxLit() const { return closeBoxLit_; }

 protected:
  void WndProc(framework::TMessage& message) override;
  void PaintWindow(HDC dc) override;
  // Draws what a dialog adds to the face, after the frame (its origin is the form's).
  virtual void PaintFace(HDC dc) { (void)dc; }

 private:
  LRESULT HitTest(LPARAM screenPoint);
  void SetCloseBoxLit(bool lit);
  void CloseAsCancel();
  void PaintCloseBox(HDC dc);

  bool closeBoxLit_ = false;
  bool trackingLeave_ = false;
};

// While it lives, the library's application window is owned by `owner`, so a dialog
// is modal to the caller's window and has no taskbar button of its own. The previous
// owner comes back afterwards: an owner window that closes later would otherwise take
// the application window with it.
class TDialogOwnerBinding {
 public:
  explicit TDialogOwnerBinding(HWND owner);
  ~TDialogOwnerBinding();
  TDialogOwnerBinding(const TDialogOwnerBinding&) = delete;
  TDialogOwnerBinding& operator=(const TDialogOwnerBinding&) = delete;

 private:
  HWND application_;
  LONG_PTR previous_;
};

}  // namespace tessaroxa::dialogs

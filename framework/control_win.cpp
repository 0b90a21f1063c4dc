/*
 * Implements the base behaviour of visual controls: bounds, alignment, visibility, and font and
 * color inherited from the parent, all kept in fields and passed on through virtual hooks.
 * Messages enter through Perform or WndProc, mouse messages are turned into the On events, and the
 * globals gMouseControl and gCaptureControl record which control the mouse is over and which one
 * holds capture. A destroyed control clears those globals, any hint it owns and its place in its
 * parent. TGraphicControl has no window of its own and repaints through its parent's window.
 */
#include "framework/controls_private_win.h"

#include <windowsx.h>

#include <algorithm>

#include "framework/hints_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"

namespace tessaroxa::framework {

using namespace detail;

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  // Owned components are freed first, while this control's parts are still intact.
  BeginDestruction();
  if (gMouseControl == this) gMouseControl = nullptr;
  if (Hints().Pending() == this || Hints().Shown() == this) Hints().Cancel();
  // A control that is destroyed while it holds the mouse capture gives the capture back.
  if (gCaptureControl == this) {
    gCaptureControl = nullptr;
    ReleaseCapture();
  }
  if (parent_) parent_->RemoveControl(this);
  parent_ = nullptr;
}

void TControl::SetParent(TWinControl* parent) {
  // Setting the same parent again, or the control itself as parent, is ignored.
  if (parent == parent_ || parent == this) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (!parent_) return;
  parent_->InsertControl(this);
  // A control that inherits font or color takes on the new parent's values.
  if (parentFont_) ParentFontChanged();
  if (parentColor_) ParentColorChanged();
  Invalidate();
}

TWinControl* TControl::TopLevel() {
  TControl* control = this;
  while (control->parent_) control = control->parent_;
  // Returns the root control when it is windowed, otherwise null.
  return control->IsWindowed() ? static_cast<TWinControl*>(control) : nullptr;
}

void TControl::BringToFront() {
  if (parent_) parent_->MoveControl(this, true);
}

void TControl::SendToBack() {
  if (parent_) parent_->MoveControl(this, false);
}

POINT TControl::ClientToScreen(POINT point) const {
  for (const TControl* c = this; c; c = c->parent_) {
    // Offsets are added going up until an ancestor with a window handle is found, and the platform
    // converts from there. For a control at (10,5) inside a windowless parent at (20,30), the
    // point (0,0) reaches the window as (30,35).
    if (c->IsWindowed() &&
        const_cast<TWinControl*>(static_cast<const TWinControl*>(c))->HandleAllocated()) {
      ::ClientToScreen(const_cast<TWinControl*>(static_cast<const TWinControl*>(c))->Handle(),
                       &point);
      return point;
    }
    point.x += c->left_;
    point.y += c->top_;
  }
  // If no ancestor has a handle, the point is returned relative to the root.
  return point;
}

POINT TControl::ScreenToClient(POINT point) const {
  // Subtracting the screen position of the client origin undoes ClientToScreen.
  POINT origin = ClientToScreen(POINT{0, 0});
  return POINT{point.x - origin.x, point.y - origin.y};
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (autoSize_) {
    int fitWidth = width, fitHeight = height;
    // The fitted size is used only when CanAutoSize accepts it; otherwise the requested size
    // stands.
    if (CanAutoSize(fitWidth, fitHeight)) {
      width = fitWidth;
      height = fitHeight;
    }
  }
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Bounds that are unchanged after clamping do nothing, so they fire no Resize and no
  // realignment.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  // The old area is invalidated before the move and the new area after it, so both get repainted.
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyBounds();
  Invalidate();
  if (resized) Resize();
  // Changing an aligned control's bounds lays out its siblings again.
  if (parent_ && align_ != TAlign::None) parent_->AlignControls();
  if (parent_) parent_->ChildrenChanged();
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->AlignControls();
}

void TControl::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  AdjustSize();
}

void TControl::AdjustSize() {
  if (autoSize_) SetBounds(left_, top_, width_, height_);  // SetBounds fits the size
}

void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  // Invalidating while the control is still visible lets its old area repaint when it hides.
  if (!value) Invalidate();
  visible_ = value;
  if (value) Invalidate();
  VisibleChanged();
  if (parent_ && align_ != TAlign::None) parent_->AlignControls();
  if (parent_) parent_->ChildrenChanged();
}

bool TControl::Showing() const {
  // A control hidden anywhere up the chain of parents is not showing.
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  EnabledChanged();
}

void TControl::SetFont(const TFont& font) {
  // Setting a font explicitly ends inheritance, even when the font is the same.
  parentFont_ = false;
  if (font == font_) return;
  font_ = font;
  FontChanged();
}

void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  if (value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  // The parent's font is copied only when it differs, so an equal font triggers no FontChanged.
  if (!parentFont_ || !parent_ || parent_->font_ == font_) return;
  font_ = parent_->font_;
  FontChanged();
}

void TControl::FontChanged() {
  AdjustSize();
  Invalidate();
}

void TControl::SetColor(TColor color) {
  parentColor_ = false;
  if (color == color_) return;
  color_ = color;
  ColorChanged();
}

void TControl::SetParentColor(bool value) {
  parentColor_ = value;
  if (value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parentColor_ || !parent_ || parent_->color_ == color_) return;
  color_ = parent_->color_;
  ColorChanged();
}

void TControl::SetText(const std::wstring& text) {
  // Text equal to the current Text() skips every hook.
  if (text == Text()) return;
  ApplyText(text);
  TextChanged();
  AdjustSize();
  Invalidate();
}

// Does nothing at this level; TGraphicControl overrides it to repaint inside its parent.
void TControl::Invalidate() {}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Runs the message synchronously through WndProc and returns the result that the handlers set.
  TMessage message{msg, wParam, lParam, 0};
  WndProc(message);
  return message.result;
}

void TControl::WndProc(TMessage& message) {
  switch (message.msg) {
    case CM_MOUSEENTER:
      mouseInside_ = true;
      Hints().MouseEntered(this);
      MouseEnter();
      return;
    case CM_MOUSELEAVE:
      mouseInside_ = false;
      Hints().MouseLeft(this);
      MouseLeave();
      return;
    default:
      if (IsMouseMessage(message.msg)) {
        HandleMouseMessage(message);
        return;
      }
  }
  DefaultHandler(message);
}

void TControl::DefaultHandler(TMessage& message) { message.result = 0; }

void TControl::HandleMouseMessage(TMessage& message) {
  const int x = GET_X_LPARAM(message.lParam), y = GET_Y_LPARAM(message.lParam);
  TShiftState shift = ShiftFromMouseKeys(message.wParam);
  switch (message.msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    case WM_LBUTTONDBLCLK:
      // Without csDoubleClicks, a double click falls through and is treated as a second press.
      if (controlStyle_ & csDoubleClicks) {
        DblClick();
        MouseDown(TMouseButton::Left, shift | ssDouble, x, y);
        break;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN: {
      Hints().Cancel();
      pressed_ = true;
      if (controlStyle_ & csCaptureMouse) {
        gCaptureControl = this;
        // A windowless control captures through its parent's window, which receives its mouse
        // input.
        HWND window = IsWindowed() ? static_cast<TWinControl*>(this)->Handle()
                                   : (parent_ ? parent_->Handle() : nullptr);
        if (window) SetCapture(window);
      }
      MouseDown(TMouseButton::Left, shift, x, y);
      break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      MouseDown(TMouseButton::Right, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      MouseDown(TMouseButton::Middle, shift, x, y);
      break;
    case WM_LBUTTONUP: {
      bool wasPressed = pressed_;
      pressed_ = false;
      if (gCaptureControl == this) {
        gCaptureControl = nullptr;
        ReleaseCapture();
      }
      MouseUp(TMouseButton::Left, shift, x, y);
      RECT client = ClientRect();
      POINT point{x, y};
      // Click fires only when the press began on this control and the release lands inside it.
      // With a client area 50 wide, a release at x 60 gives no click.
      if (wasPressed && (controlStyle_ & csClickEvents) && PtInRect(&client, point)) Click();
      break;
    }
    case WM_RBUTTONUP:
      MouseUp(TMouseButton::Right, shift, x, y);
      break;
    case WM_MBUTTONUP:
      MouseUp(TMouseButton::Middle, shift, x, y);
      break;
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}
void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}
void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}
bool TControl::DoMouseWheel(TShiftState shift, int delta, POINT mouse) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, delta, mouse, handled);
  return handled;
}
void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// ---- TGraphicControl ----

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {
  controlStyle_ = csClickEvents | csCaptureMouse | csDoubleClicks;
}

void TGraphicControl::Invalidate() {
  // Having no window, the control asks its parent to repaint its bounds, and only while the parent
  // has a handle and the control is visible.
  if (Parent() && Parent()->HandleAllocated() && visible_) {
    RECT bounds = BoundsRect();
    InvalidateRect(Parent()->Handle(), &bounds, TRUE);
  }
}

}  // namespace tessaroxa::framework

/*
 * A windowless bar of three buttons that tracks two indices: hot_ for hover and pressed_ for the
 * held button, where 0 means none. MouseDown sets pressed_ and MouseMove sets hot_, and each
 * change repaints through the painting library. Click then reads pressed_ and sends the matching
 * system command to the frame's active MDI child. WndProc clears pressed_ only after the base
 * handler has raised that click.
 */
#include "controls/system_bar_win.h"

#include "controls/bar_rules.h"
#include "ctlpaint/paintvane.h"
#include "sealmodel/shared_routines_win.h"

namespace tessaroxa::controls {

namespace {

// Button 1 minimises and 2 restores. Click never passes 0, so the default case means close.
WPARAM SystemCommandOf(std::uint8_t button) {
  switch (button) {
    case 1:
      return SC_MINIMIZE;
    case 2:
      return SC_RESTORE;
    default:
      return SC_CLOSE;
  }
}

}  // namespace

TQelSystemBar::TQelSystemBar(framework::TComponent* owner) : framework::TGraphicControl(owner) {
  SetControlStyle(framework::csCaptureMouse | framework::csClickEvents);
  SetVisible(false);
}

void TQelSystemBar::SetBounds(int left, int top, int width, int height) {
  (void)width;
  // The requested width is ignored and derived from the height; a height of 18 gives 52.
  framework::TGraphicControl::SetBounds(left, top, SystemBarWidth(height), height);
}

void TQelSystemBar::Paint(framework::TCanvas& canvas) {
  DrawSystemBar(canvas.Handle(), hot_, Width(), Height());
}

void TQelSystemBar::SetHot(std::uint8_t button) {
  // An unchanged value skips the repaint.
  if (button == hot_) return;
  hot_ = button;
  Invalidate();
}

void TQelSystemBar::SetPressed(std::uint8_t button) {
  if (button == pressed_) return;
  pressed_ = button;
  Invalidate();
}

void TQelSystemBar::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                              int y) {
  framework::TGraphicControl::MouseDown(button, shift, x, y);
  SetPressed(GetSystemBarButtonIndex(x, y, Width(), Height()));
}

void TQelSystemBar::MouseMove(framework::TShiftState shift, int x, int y) {
  framework::TGraphicControl::MouseMove(shift, x, y);
  // While one button is held, hovering over a different one reports 0, so only the held button
  // lights.
  SetHot(SystemBarHotButton(GetSystemBarButtonIndex(x, y, Width(), Height()), pressed_));
}

void TQelSystemBar::MouseLeave() {
  framework::TGraphicControl::MouseLeave();
  SetHot(0);
}

void TQelSystemBar::Click() {
  framework::TGraphicControl::Click();
  const std::uint8_t button = pressed_;
  // A click released with no button pressed does nothing.
  if (button == 0) return;
  // Minimise and restore hide the bar; close leaves it shown.
  if (SystemBarHidesOnClick(button)) SetVisible(false);
  auto* form = dynamic_cast<framework::TCustomForm*>(TopLevel());
  framework::TCustomForm* child = form != nullptr ? form->ActiveMDIChild() : nullptr;
  // With no form or no active MDI child, no command is sent.
  if (child != nullptr) SendMessageW(child->Handle(), WM_SYSCOMMAND, SystemCommandOf(button), 0);
}

void TQelSystemBar::WndProc(framework::TMessage& message) {
  // The base handler runs first, so Click still sees pressed_ before the button-up clears it.
  framework::TGraphicControl::WndProc(message);
  if (message.msg == WM_LBUTTONUP) SetPressed(0);  // after the click
}

void TQelSystemBar::VisibleChanged() {
  framework::TGraphicControl::VisibleChanged();
  // Listeners hear of the change only after the base class has handled it.
  sealmodel::CallNotifyEvent(this, OnVisibleChanged);
}

}  // namespace tessaroxa::controls

/*
 * Paints and hit-tests the strip through the painting library, passing the same states word, band
 * width, font and captions to both, so the painted items and the hit items agree. Moving the mouse
 * updates the hot marks through the library's state function, and leaving clears them but keeps
 * the checked bits. A press records the item under the cursor, the release records its point, and
 * the following click fires OnBtnClick only when the item there is the same one. WndProc resets
 * the pressed item after every left-button release.
 */
#include "controls/page_control_win.h"

#include "controls/paintvane_bitmap_win.h"
#include "controls/text_routines.h"

namespace tessaroxa::controls {

namespace {

// The hot marks of all items cleared, the checked ones kept.
constexpr TPageBtnStates kCheckedBits = 0x2AA;

}  // namespace

TQelUnicodePageControl::TQelUnicodePageControl(framework::TComponent* owner)
    : framework::TCustomControl(owner), icons_(LoadPaintvaneBitmap(L"PAGECONTROL_ICONS")) {
  SetControlStyle(ControlStyle() | framework::csCaptureMouse | framework::csClickEvents |
                  framework::csOpaque);
  SetDoubleBuffered(true);
  SetColor(framework::clBtnFace);
}

void TQelUnicodePageControl::Paint() {
  DrawUnicodePageControl(Canvas().Handle(), Handle(), ControlBrush(), Font().Handle(), icons_.get(),
                         inColor_, bandWidth_, states_, captions_[0].c_str(), captions_[1].c_str());
}

std::uint8_t TQelUnicodePageControl::ItemAt(int x, int y) {
  return GetButtonOfUnicodePageControl(Handle(), x, y, Font().Handle(), bandWidth_, states_,
                                       captions_[0].c_str(), captions_[1].c_str());
}

void TQelUnicodePageControl::SetStates(TPageBtnStates states) {
  // Every state change passes through here, and an unchanged word causes no repaint.
  if (states == states_) return;
  states_ = states;
  Invalidate();
}

void TQelUnicodePageControl::SetButtonChecked(bool checked, std::uint8_t index) {
  // The library computes the new states word from the old one, the item index and the wanted
  // check.
  SetStates(GetBtnCheckedState(checked ? 1 : 0, states_, index));
}

void TQelUnicodePageControl::SetCaption(int index, const std::wstring& value) {
  // A caption equal by SameText causes no repaint.
  if (SameText(captions_[index], value)) return;
  captions_[index] = value;
  Invalidate();
}

void TQelUnicodePageControl::SetInColor(COLORREF value) {
  if (value == inColor_) return;
  inColor_ = value;
  Invalidate();
}

void TQelUnicodePageControl::SetBandWidth(int value) {
  if (value == bandWidth_) return;
  bandWidth_ = value;
  Invalidate();
}

void TQelUnicodePageControl::MouseMove(framework::TShiftState shift, int x, int y) {
  framework::TCustomControl::MouseMove(shift, x, y);
  SetStates(GetBtnsStateIfMouseMove(ItemAt(x, y), states_));
}

void TQelUnicodePageControl::MouseLeave() {
  framework::TCustomControl::MouseLeave();
  SetStates(states_ & kCheckedBits);
}

void TQelUnicodePageControl::MouseDown(framework::TMouseButton button,
                                       framework::TShiftState shift, int x, int y) {
  framework::TCustomControl::MouseDown(button, shift, x, y);
  pressed_ = ItemAt(x, y);
}

void TQelUnicodePageControl::MouseUp(framework::TMouseButton button, framework::TShiftState shift,
                                     int x, int y) {
  released_ = POINT{x, y};
  framework::TCustomControl::MouseUp(button, shift, x, y);
}

void TQelUnicodePageControl::Click() {
  framework::TCustomControl::Click();
  const std::uint8_t item = ItemAt(released_.x, released_.y);
  // A press on one item released over another does nothing, not even a state change.
  if (item != pressed_) return;
  SetStates(GetBtnsStateIfClick(item, states_));
  // A click on empty space still passes through the state update but fires no event; `checked`
  // reports the state after the click.
  if (item != kNoPageItem && OnBtnClick) OnBtnClick(this, item, GetBtnChecked(item, states_));
}

void TQelUnicodePageControl::WndProc(framework::TMessage& message) {
  framework::TCustomControl::WndProc(message);
  // Because pressed_ is reset, a later click with no press on this control can only match empty
  // space, which fires nothing.
  if (message.msg == WM_LBUTTONUP) pressed_ = kNoPageItem;  // after the click
}

}  // namespace tessaroxa::controls

/*
 * Keeps an on-screen keyboard's state: its picture, the Caps Lock flag, the pressed key and the
 * key rectangles the keyboard library fills at construction. Paint hands all of that to the
 * library. MouseDown records the key under the cursor and draws it pressed at once on the window
 * DC. MouseUp lets the library release that key; a result of 0 raises OnClose. If the handler hid
 * the control, the picture is freed until ShowAt reloads the built-in one.
 */
#include "controls/tapgrid_keyboard_win.h"

#include "common/file_exists_win.h"
#include "imaging/pixvane.h"
#include "resourcelibs/tapgrid/tapgrid.h"

namespace tessaroxa::controls {

namespace {

// Runs `draw` on the control's window DC, outside a paint.
template <class Draw>
void DrawNow(HWND window, Draw draw) {
  // With no window, or no DC to draw on, nothing is drawn.
  if (window == nullptr) return;
  const WindowDC dc(window);
  if (!dc) return;
  draw(dc.get());
}

}  // namespace

TQelTapgrid::TQelTapgrid(framework::TComponent* owner) : TCustomWinControl(owner) {
  SetControlStyle(framework::csCaptureMouse | framework::csClickEvents |
                  framework::csDoubleClicks | framework::csOpaque);
  SetVisible(false);
  // The library fills every rectangle from index 0 through kKeyboardHighIndex, 52 in all.
  SetKeyBoundsRect(keys_.data(), kKeyboardHighIndex);
}

void TQelTapgrid::LoadTexture(const std::wstring& fileName) {
  // The old picture is freed first. If both loads fail, the control has no picture and ignores the
  // mouse.
  picture_.reset();
  if (!fileName.empty() && FileExists(fileName))
    picture_.reset(ImageLoadFromFile(fileName.c_str()));
  // Falls back to the library's picture of that name; an empty name gives the built-in one.
  if (!picture_) picture_.reset(LoadKeybrdTexture(fileName.c_str()));
  BITMAP info{};
  // The size changes only when the bitmap's dimensions can be read.
  if (picture_ && GetObjectW(picture_.get(), sizeof(info), &info) != 0)
    SetBounds(Left(), Top(), info.bmWidth, info.bmHeight);
  Invalidate();
}

void TQelTapgrid::ShowAt(int left, int top) {
  LoadTexture(L"");
  SetBounds(left, top, Width(), Height());
  Show();
}

void TQelTapgrid::SetCapsLock(bool on) {
  if (on == caps_) return;
  caps_ = on;
  // The lamp is drawn at once only when the control is visible with a window. Otherwise Paint
  // draws it later from caps_.
  if (HandleAllocated() && Visible())
    DrawNow(Handle(), [on](HDC dc) { DrawCapitalLockState(dc, on); });
}

// The low bit of GetKeyState holds the key's toggle state.
void TQelTapgrid::UpdateCapsLock() { SetCapsLock((GetKeyState(VK_CAPITAL) & 1) != 0); }

void TQelTapgrid::Paint() {
  DrawCustomKeyboard(CanvasDC(), picture_.get(), caps_, pressedKey_, keys_.data(),
                     kKeyboardHighIndex);
}

void TQelTapgrid::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                            int y) {
  TCustomWinControl::MouseDown(button, shift, x, y);
  if (button != framework::TMouseButton::Left || !picture_) return;
  pressedKey_ = GetKeyDown(x, y, keys_.data(), kKeyboardHighIndex);
  DrawNow(Handle(), [this](HDC dc) {
    TapgridKeyDown(dc, caps_, pressedKey_, keys_.data(), kKeyboardHighIndex);
  });
}

void TQelTapgrid::MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x,
                          int y) {
  TCustomWinControl::MouseUp(button, shift, x, y);
  if (button != framework::TMouseButton::Left || !picture_) return;
  // The nonzero preset means a failed draw never counts as a request to close.
  std::uint16_t done = 0xFFFF;
  DrawNow(Handle(), [&](HDC dc) {
    done = TapgridKeyUp(dc, picture_.get(), caps_, pressedKey_, keys_.data(), kKeyboardHighIndex);
  });
  if (done == 0 && OnClose) OnClose(this);
  // The pressed key is cleared after the handler runs, so the next Paint draws no key down.
  pressedKey_ = kNoKey;
  // The close handler hid the keyboard: its picture waits for the next ShowAt.
  if (!Visible()) picture_.reset();
}

}  // namespace tessaroxa::controls

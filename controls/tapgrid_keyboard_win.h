// The on-screen keyboard: a picture of a keyboard whose keys, clicked, become real key
// events for the window that has the focus. The keyboard library knows the keys, the
// picture and how to draw them; the control keeps the state and routes the mouse.
// Only the designer program links the keyboard library, so this is a library of its own.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "common/gdi_holders_win.h"
#include "controls/custom_win_control_win.h"

namespace tessaroxa::controls {

constexpr int kKeyboardHighIndex = 51;
using TKeyBounds = std::array<RECT, kKeyboardHighIndex + 1>;
constexpr std::uint8_t kNoKey = 255;

class TQelTapgrid : public TCustomWinControl {
 public:
  explicit TQelTapgrid(framework::TComponent* owner);

  // Replaces the picture: an existing file is loaded as a bitmap, any other name is
  // the keyboard library's picture of that name (an empty name its built-in one). The
  // control takes the picture's size.
  void LoadTexture(const std::wstring& fileName);
  // Loads the built-in picture and shows the keyboard at (left, top).
  void ShowAt(int left, int top);
  void SetCapsLock(bool on);
  // Follows the system's Caps Lock toggle; the main window calls it when idle.
  void UpdateCapsLock();

  HBITMAP Picture() const { return picture_.get(); }
  bool CapsLock() const { return caps_; }
  std::uint8_t PressedKey() const { return pressedKey_; }
  const TKeyBounds& KeyBounds() const { return keys_; }

  framework::TNotifyEvent OnClose;

 protected:
  void Paint() override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                 int y) override;
  void MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x,
               int y) override;

 private:
  OwnedGdi<HBITMAP> picture_;
  bool caps_ = false;
  TKeyBounds keys_{};
  std::uint8_t pressedKey_ = kNoKey;
};

class TQelUnicodeKeybrd : public TQelTapgrid {
 public:
  using TQelTapgrid::TQelTapgrid;
};

}  // namespace tessaroxa::controls

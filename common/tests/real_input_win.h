// A user's mouse and keyboard through the platform's input queue (SendInput), for the
// tests of what only real input reaches: mouse hooks, the focus a press moves, the
// drop-down lists of combo boxes. The window under the point must be in front; the
// input arrives when the receiving thread next takes its messages.
#pragma once

#include <windows.h>

#include <algorithm>

#include "common/tests/message_pump_win.h"

namespace tessaroxa::test_support {

// The pointer moved to a screen point and the left button pressed and released there.
// Each event carries the point itself: a press sent after SetCursorPos alone may land
// where the pointer was before, when the platform's own report of the move comes late.
inline void RealClickAt(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  // The platform scales an absolute point by the screen's size over 65536, cutting
  // toward zero: rounding up here lands on the pixel itself.
  const LONG width = std::max(GetSystemMetrics(SM_CXSCREEN), 1);
  const LONG height = std::max(GetSystemMetrics(SM_CYSCREEN), 1);
  INPUT clicks[3] = {};
  for (INPUT& click : clicks) {
    click.type = INPUT_MOUSE;
    click.mi.dx = static_cast<LONG>((static_cast<LONGLONG>(screen.x) * 65536 + width - 1) / width);
    click.mi.dy = static_cast<LONG>((static_cast<LONGLONG>(screen.y) * 65536 + height - 1) / height);
    click.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
  }
  clicks[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
  clicks[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  clicks[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  SendInput(3, clicks, sizeof(INPUT));
}

// The centre of a window's area on the screen.
inline POINT WindowCentre(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// One key pressed and released, with a modifier (VK_SHIFT, VK_CONTROL) held around it
// when one is named: RealKeyPress('O', VK_CONTROL) is Ctrl+O.
inline void RealKeyPress(WORD key, WORD held = 0) {
  INPUT keys[4] = {};
  UINT count = 0;
  auto add = [&](WORD code, DWORD flags) {
    keys[count].type = INPUT_KEYBOARD;
    keys[count].ki.wVk = code;
    keys[count++].ki.dwFlags = flags;
  };
  if (held != 0) add(held, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  if (held != 0) add(held, KEYEVENTF_KEYUP);
  SendInput(count, keys, sizeof(INPUT));
}

// How a user changes a combo box: a click on its arrow and one on the item in the
// dropped list, or the Down key with the focus in the box (its edit field if it has one).
enum class ComboPick { kMouse, kDownKey };

inline const char* ComboPickName(ComboPick how) {
  return how == ComboPick::kMouse ? "mouse" : "Down key";
}

// Changes the combo box `box` (in front) to item `index` as a user does; with kDownKey
// `index` is the item after the selected one. `pump` runs the program's loop, through
// which the input arrives. True once the box shows the item with its list closed.
template <typename Pump>
bool RealPickInCombo(HWND box, ComboPick how, int index, Pump pump) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(box, &info)) return false;
  const auto selected = [box, index] {
    return SendMessageW(box, CB_GETCURSEL, 0, 0) == index &&
           !SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0);
  };
  if (how == ComboPick::kDownKey) {
    SetFocus(info.hwndItem ? info.hwndItem : box);
    RealKeyPress(VK_DOWN);
    return PumpMessagesUntil(selected, 5000, pump);
  }
  POINT arrow{(info.rcButton.left + info.rcButton.right) / 2,
              (info.rcButton.top + info.rcButton.bottom) / 2};
  ClientToScreen(box, &arrow);
  RealClickAt(arrow);
  if (!PumpMessagesUntil([box] { return SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 5000,
                         pump))
    return false;
  RECT item{};
  SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&item));
  POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(info.hwndList, &at);
  RealClickAt(at);
  return PumpMessagesUntil(selected, 5000, pump);
}

}  // namespace tessaroxa::test_support

// What the on-screen keyboard does with a key: where a point falls, which key
// events a press and a release send, and what the caller is told.
#pragma once

#include <cstdint>
#include <vector>

#include "resourcelibs/tapgrid/key_layout.h"

namespace tessaroxa::tapgrid {

inline constexpr std::uint8_t kShiftVirtualKey = 0x10;
inline constexpr std::uint8_t kNoKey = 255;
inline constexpr std::uint16_t kNoKeyResult = 0xFFFF;

struct KeyEvent {
  std::uint8_t virtual_key = 0;
  bool down = false;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The first key 0..high_index whose rectangle holds (x, y); the right and bottom
// edges lie outside. kNoKey when none does.
std::uint8_t KeyAt(int x, int y, const KeyRect* keys, int high_index);

// True when `key` is one the keyboard sends: not above high_index and inside the
// key table.
bool IsSendableKey(int key, int high_index);

// Shift (while Caps is on, for digit and symbol keys) before the key going down;
// the key going up before Shift.
std::vector<KeyEvent> KeyDownEvents(int key, bool caps_on);
std::vector<KeyEvent> KeyUpEvents(int key, bool caps_on);

// (Caps shl 8) + virtual key, but the bare virtual key for the key high_index
// itself, so the close key answers 0.
std::uint16_t KeyResult(int key, bool caps_on, int high_index);

}  // namespace tessaroxa::tapgrid

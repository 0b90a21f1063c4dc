/*
 * Implements the keyboard's key logic without GDI: a hit test over the key rectangles,
 * Shift-wrapped down and up event lists, and the value reported back. The down, up and result
 * functions index kKeyVirtualKeys directly, so callers must check the key with IsSendableKey
 * first.
 */
#include "resourcelibs/tapgrid/key_actions.h"

namespace tessaroxa::tapgrid {

std::uint8_t KeyAt(int x, int y, const KeyRect* keys, int high_index) {
  if (keys == nullptr) return kNoKey;
  // Only indexes a byte can answer; 255 itself means "none".
  const int last = high_index < kNoKey - 1 ? high_index : kNoKey - 1;
  for (int key = 0; key <= last; ++key) {
    const KeyRect& r = keys[key];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
      return static_cast<std::uint8_t>(key);
  }
  return kNoKey;
}

bool IsSendableKey(int key, int high_index) {
  return key >= 0 && key <= high_index && key < kKeyCount;
}

// Shift goes down before the key and comes up after it, so the target sees a shifted key.
std::vector<KeyEvent> KeyDownEvents(int key, bool caps_on) {
  std::vector<KeyEvent> events;
  if (caps_on && IsShiftKey(key)) events.push_back({kShiftVirtualKey, true});
  events.push_back({kKeyVirtualKeys[key], true});
  return events;
}

std::vector<KeyEvent> KeyUpEvents(int key, bool caps_on) {
  std::vector<KeyEvent> events{{kKeyVirtualKeys[key], false}};
  if (caps_on && IsShiftKey(key)) events.push_back({kShiftVirtualKey, false});
  return events;
}

std::uint16_t KeyResult(int key, bool caps_on, int high_index) {
  const std::uint16_t virtual_key = kKeyVirtualKeys[key];
  // The close key sends 0, so it reports 0 whether Caps is on or off.
  if (key == high_index) return virtual_key;
  // Caps on with key 1, whose virtual key is '1' (0x31), gives 0x131.
  return static_cast<std::uint16_t>((caps_on ? 0x100 : 0) + virtual_key);
}

}  // namespace tessaroxa::tapgrid

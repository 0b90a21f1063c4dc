/*
 * Sends each key event through the common key sender, with a scan code looked up for its virtual
 * key.
 */
#include "resourcelibs/tapgrid/key_sender_win.h"

#include <windows.h>

#include "common/key_sender_win.h"

namespace tessaroxa::tapgrid {

void SendKeys(const std::vector<KeyEvent>& events) {
  for (const KeyEvent& event : events) {
    // MAPVK_VK_TO_VSC maps the virtual key to a scan code, which is narrowed to a byte for the
    // sender.
    const auto scan = static_cast<BYTE>(MapVirtualKeyW(event.virtual_key, MAPVK_VK_TO_VSC));
    SendKeyEvent(event.virtual_key, scan, event.down ? 0 : KEYEVENTF_KEYUP);
  }
}

}  // namespace tessaroxa::tapgrid

#include "resourcelibs/tapgrid/key_sender_win.h"

#include <windows.h>

#include <atomic>

namespace tessaroxa::tapgrid {
namespace {

std::atomic<KeySender> gKeySender{&SendSystemKey};

}  // namespace

void SendSystemKey(const KeyEvent& event) {
  const auto scan = static_cast<BYTE>(MapVirtualKeyW(event.virtual_key, MAPVK_VK_TO_VSC));
  keybd_event(event.virtual_key, scan, event.down ? 0 : KEYEVENTF_KEYUP, 0);
}

KeySender SetKeySender(KeySender sender) {
  return gKeySender.exchange(sender != nullptr ? sender : &SendSystemKey);
}

void SendKeys(const std::vector<KeyEvent>& events) {
  const KeySender sender = gKeySender.load();
  for (const KeyEvent& event : events) sender(event);
}

}  // namespace tessaroxa::tapgrid

// Synthesised key events, replaceable so that tests see the exact events and never type
// into the desktop. The default is the system's keyboard input. Each module has its own
// sender (the variable is inline in every module that includes this).
#pragma once

#include <windows.h>

#include <atomic>

namespace tessaroxa {

// One key event: virtual key, scan code and KEYEVENTF_ flags.
using KeySenderFn = void (*)(BYTE vk, BYTE scan, DWORD flags);

inline void SendSystemKeyEvent(BYTE vk, BYTE scan, DWORD flags) { keybd_event(vk, scan, flags, 0); }

namespace detail {
inline std::atomic<KeySenderFn> gKeySender{&SendSystemKeyEvent};
}  // namespace detail

// Installs `sender` (nullptr restores the system's) and returns the previous one.
inline KeySenderFn SetKeySender(KeySenderFn sender) {
  return detail::gKeySender.exchange(sender != nullptr ? sender : &SendSystemKeyEvent);
}

// Sends one key event through the installed sender.
inline void SendKeyEvent(BYTE vk, BYTE scan, DWORD flags) {
  detail::gKeySender.load()(vk, scan, flags);
}

}  // namespace tessaroxa

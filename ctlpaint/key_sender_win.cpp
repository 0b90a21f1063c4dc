/*
 * Holds the current key sender in a file-level pointer that starts as keybd_event. SendKeyEvent
 * calls whatever SetKeySender last installed, and null reinstalls the default.
 */
#include "ctlpaint/key_sender_win.h"

namespace tessaroxa::ctlpaint {

namespace {

void RealKeyEvent(BYTE vk, BYTE scan, DWORD flags) { keybd_event(vk, scan, flags, 0); }

KeySenderFn g_key_sender = RealKeyEvent;

}  // namespace

KeySenderFn SetKeySender(KeySenderFn sender) {
  KeySenderFn previous = g_key_sender;
  g_key_sender = sender != nullptr ? sender : RealKeyEvent;
  return previous;
}

void SendKeyEvent(BYTE vk, BYTE scan, DWORD flags) { g_key_sender(vk, scan, flags); }

}  // namespace tessaroxa::ctlpaint

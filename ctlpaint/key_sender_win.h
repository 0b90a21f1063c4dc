// Synthesised key events, replaceable so that tests see the exact events and never
// toggle the real keyboard. The default is the real keybd_event.
#pragma once

#include <windows.h>

namespace tessaroxa::ctlpaint {

using KeySenderFn = void (*)(BYTE vk, BYTE scan, DWORD flags);

// Installs `sender` (nullptr restores the default) and returns the previous one.
KeySenderFn SetKeySender(KeySenderFn sender);

// Sends one key event through the installed sender.
void SendKeyEvent(BYTE vk, BYTE scan, DWORD flags);

}  // namespace tessaroxa::ctlpaint

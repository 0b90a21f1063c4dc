// The one way Tapgrid sends key events, replaceable so that tests see the exact
// events instead of typing into the desktop.
#pragma once

#include "resourcelibs/tapgrid/key_actions.h"

namespace tessaroxa::tapgrid {

using KeySender = void (*)(const KeyEvent& event);

// The system's keyboard input, with the scan code of the virtual key.
void SendSystemKey(const KeyEvent& event);

// Installs `sender` (nullptr restores SendSystemKey); returns the previous one.
KeySender SetKeySender(KeySender sender);

void SendKeys(const std::vector<KeyEvent>& events);

}  // namespace tessaroxa::tapgrid

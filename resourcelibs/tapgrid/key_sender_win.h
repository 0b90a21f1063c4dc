// Tapgrid's key events go out through the module's replaceable key sender
// (common/key_sender_win.h), so that tests see the exact events instead of typing into
// the desktop.
#pragma once

#include <vector>

#include "resourcelibs/tapgrid/key_actions.h"

namespace tessaroxa::tapgrid {

// Sends each event with the scan code of its virtual key.
void SendKeys(const std::vector<KeyEvent>& events);

}  // namespace tessaroxa::tapgrid

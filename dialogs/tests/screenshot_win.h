// What the screen shows of a window, written as a PNG beside the test program's build
// folder, for a person to look at.
#pragma once

#include <string>

#include "controls/tests/screenshot_win.h"

namespace tessaroxa::dialogs::test_support {

using controls::test_support::Screenshot;

// Where a test's screenshot goes: the folder the build gives the test program.
inline std::string ShotPath(const std::string& name) {
#ifdef TESSAROXA_DIALOG_SHOTS
  return std::string(TESSAROXA_DIALOG_SHOTS) + "/" + name + ".png";
#else
  return name + ".png";
#endif
}

}  // namespace tessaroxa::dialogs::test_support

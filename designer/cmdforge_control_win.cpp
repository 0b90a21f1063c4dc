/*
 * Forwards the engraver control's Set and Get to Cmdforge's SetSystemParams and GetSystemParams
 * exports and returns their results unchanged.
 */
#include "designer/cmdforge_control_win.h"

#include "jobcompiler/cmdforge.h"

namespace tessaroxa::designer {

std::intptr_t CmdforgeControl::Set(std::int32_t code, std::intptr_t value) {
  return SetSystemParams(code, value);
}

std::intptr_t CmdforgeControl::Get(std::int32_t code) { return GetSystemParams(code); }

}  // namespace tessaroxa::designer

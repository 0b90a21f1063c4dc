// The main window's engraver: Cmdforge's two control exports.
#pragma once

#include "designer/engraver_control.h"

namespace tessaroxa::designer {

class CmdforgeControl : public EngraverControl {
 public:
  std::intptr_t Set(std::int32_t code, std::intptr_t value) override;
  std::intptr_t Get(std::int32_t code) override;
};

}  // namespace tessaroxa::designer

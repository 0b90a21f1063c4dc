// Engraving commands.
#include "designer/main_form_win.h"

namespace tessaroxa::designer {

void TfrmMain::EngraveCommand(const CommandSpec& command) {
  (void)command;
}

}  // namespace tessaroxa::designer

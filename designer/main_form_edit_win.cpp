// Edit and arrange commands on the active document's page.
#include "designer/main_form_win.h"

namespace tessaroxa::designer {

void TfrmMain::EditCommand(const CommandSpec& command) {
  (void)command;
}

}  // namespace tessaroxa::designer

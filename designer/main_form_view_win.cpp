// Settings and view commands: drawing quality, options, zoom and what the frame shows.
#include "designer/main_form_win.h"

namespace tessaroxa::designer {

void TfrmMain::ViewCommand(const CommandSpec& command) {
  (void)command;
}

}  // namespace tessaroxa::designer

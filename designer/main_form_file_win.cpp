// File commands: new, open, close, save, page set-up, print and exit.
#include "designer/main_form_win.h"

namespace tessaroxa::designer {

void TfrmMain::FileCommand(const CommandSpec& command) {
  if (command.name == "FileExit") Close();
}

}  // namespace tessaroxa::designer

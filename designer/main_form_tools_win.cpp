// Tools, help, library and drawing-tool commands.
#include "designer/main_form_win.h"

namespace tessaroxa::designer {

void TfrmMain::ToolsCommand(const CommandSpec& command) {
  (void)command;
}

}  // namespace tessaroxa::designer

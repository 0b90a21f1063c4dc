// Sizing a form by its client area, whatever its border.
#pragma once

#include "framework/controls_win.h"

namespace tessaroxa::dialogs {

void SetClientSize(framework::TCustomForm& form, int width, int height);
// Centres the form on the screen.
void CentreOnScreen(framework::TCustomForm& form);

}  // namespace tessaroxa::dialogs

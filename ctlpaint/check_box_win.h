// The check box's square, sized as the menu check mark of this system.
#pragma once

#include <windows.h>

namespace tessaroxa::ctlpaint {

SIZE CheckBoxSquare();

}  // namespace tessaroxa::ctlpaint

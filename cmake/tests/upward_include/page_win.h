// A lower folder's header that reaches up into the control set: the layers check must
// name this include. Never compiled.
#pragma once

#include "framework/controls_win.h"
  #  include "controls/ruler_win.h"
#include "sealmodel/seal_page_win.h"

// How the edits, spin edits and combo boxes follow the visual themes: the 3D look with
// themes, flat without; a control that also switches its bevel takes none with themes
// and the flat one without.
#pragma once

#include "framework/window_frame_win.h"

namespace tessaroxa::controls {

inline framework::TWindowFrame ThemedFrame(framework::TWindowFrame frame, bool switchesBevel) {
  const bool themes = framework::ThemesActive();
  frame.ctl3d = themes;
  if (switchesBevel)
    frame.bevelKind = themes ? framework::TBevelKind::None : framework::TBevelKind::Flat;
  return frame;
}

}  // namespace tessaroxa::controls

// Sizing a form by its client area, whatever its border.
#pragma once

#include "framework/controls_win.h"

namespace tessaroxa::dialogs {

// The size of a bitmap; 0 by 0 for none.
inline SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

void SetClientSize(framework::TCustomForm& form, int width, int height);
// Centres the form on the screen.
void CentreOnScreen(framework::TCustomForm& form);

}  // namespace tessaroxa::dialogs

// Text measurements on a screen DC, shared by the metric and control helpers.
#pragma once

#include <windows.h>

namespace tessaroxa::ctlpaint {

// The metrics of `font` (the screen DC's current font for 0); false when unreadable.
bool FontMetrics(HFONT font, TEXTMETRICW* metrics);

// The extent of `text` in `font`, its height less the internal leading.
SIZE TextExtentLessLeading(HFONT font, const wchar_t* text);

}  // namespace tessaroxa::ctlpaint

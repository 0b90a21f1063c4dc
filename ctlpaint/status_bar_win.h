// Shared by the status bar's layout and paint glue. Private to the library.
#pragma once

#include <windows.h>

#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

// The width of `text` (0 for nil) in the DC's current font.
int DcTextWidth(HDC dc, const wchar_t* text);

// The lamp labels and the document layout's width templates.
inline constexpr const wchar_t* kCapsLabel = L"CAPS:";
inline constexpr const wchar_t* kNumLabel = L"NUM:";
inline constexpr const wchar_t* kScrollLabel = L"SCRL:";

}  // namespace tessaroxa::ctlpaint

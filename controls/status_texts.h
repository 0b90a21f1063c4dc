// The numbers of the status bar's panes: the cursor position in tenths of a millimetre,
// the selection and the paper size. Written with "." whatever the locale, since the
// padding looks for "." (a "," would give "12,5.0mm").
#pragma once

#include <string>

namespace tessaroxa::controls {

// `value` / 10^decimals as the shortest decimal text ("12.5", "12", "-0.5").
std::wstring DecimalText(int value, int decimals);

// Tenths of a millimetre: 125 -> "12.5mm", 120 -> "12.0mm", -5 -> "-0.5mm".
std::wstring PositionText(int tenths);
// Hundredths of a millimetre, two decimals each: "12.50mm x 3.05mm".
std::wstring SelectionSizeText(int width, int height);
// Tenths of a millimetre, one decimal each: "210.0mm x 297.0mm".
std::wstring PaperSizeText(int width, int height);

}  // namespace tessaroxa::controls

// Private to Shapecore: the figure of an ekRuleLines element by its layout (style
// field 3), from device index 0.
#pragma once

#include <windows.h>

#include "geometry/points.h"

namespace tessaroxa::geometry {

enum class RulePart {
  kAll,
  kLines,     // everything but the uprights of layout 5
  kUprights,  // the two uprights of layout 5
};

// Draws the part with the DC's pen (and a null brush for the frame), or into its path.
// False when the buffer does not hold the layout's points.
bool DrawRuleFigure(HDC dc, ConstPointSpan device, int layout, RulePart part);

}  // namespace tessaroxa::geometry

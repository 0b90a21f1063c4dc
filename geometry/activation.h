// The hover feedback of an element: which state changes GraphicActivate and DrawStatus
// make, and what the caller then has to draw. The drawing itself is Win32 glue.
#pragma once

#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

enum class Feedback {
  kNothing,
  kShapeHighlight,  // the XOR highlight of a shape, drawn or erased alike
  kShowTextFrames,  // texts: guide path (ekPathText), then the character frames
  kHideTextFrames,  // texts: the character frames, then the guide path (ekPathText)
  kTextStatus,      // texts after a repaint: guide path when selected, then the frames
};

// Shows (Active not 0) or hides the activation feedback of the element under the mouse;
// updates sfActiveMark of a shape or header point 5 x of a text and tells what to draw.
// Nothing changes while the element is selected, nor for a text buffer without header.
Feedback ActivateElement(PointSpan points, int active, ElementStyle& style, int kind, bool paint);

// What a repaint must draw again of the editing feedback; nothing in print mode.
Feedback StatusFeedback(ElementStyle style, int kind);

}  // namespace tessaroxa::geometry

/*
 * Tracks hover feedback and tells the caller what to draw. A shape records it in the sfActiveMark
 * bit of its style, and a text records it in the x of the kHeaderFeedback point of its buffer.
 * Each call compares the requested state with the recorded one and asks for drawing only on a
 * change, so repeated calls with the same state return kNothing.
 */
#include "geometry/activation.h"

#include "geometry/element_kind.h"
#include "geometry/text_header.h"

namespace tessaroxa::geometry {

namespace {

Feedback ActivateShape(int active, ElementStyle& style, bool paint) {
  const bool shown = (style & sfActiveMark) != 0;
  if (active != 0 && !shown) {
    style |= sfActiveMark;
    // With paint false the bit still changes, but nothing is asked to be drawn.
    return paint ? Feedback::kShapeHighlight : Feedback::kNothing;
  }
  if (active == 0 && shown) {
    // The highlight is XOR: drawing it again erases it.
    style &= ~sfActiveMark;
    return paint ? Feedback::kShapeHighlight : Feedback::kNothing;
  }
  return Feedback::kNothing;
}

Feedback ActivateText(PointSpan points, int active) {
  if (points.size() < kTextHeaderPoints) return Feedback::kNothing;
  // This is a reference into the caller's buffer, so the flag is stored among the text's points.
  std::int32_t& frames_shown = points[kHeaderFeedback].x;
  if (active != 0 && frames_shown == 0) {
    frames_shown = 1;
    return Feedback::kShowTextFrames;
  }
  if (active == 0 && frames_shown != 0) {
    frames_shown = 0;
    return Feedback::kHideTextFrames;
  }
  return Feedback::kNothing;
}

}  // namespace

Feedback ActivateElement(PointSpan points, int active, ElementStyle& style, int kind, bool paint) {
  // A selected element keeps its feedback drawn; hovering does not touch it.
  if ((style & sfSelected) != 0) return Feedback::kNothing;
  return IsTextKind(kind) ? ActivateText(points, active) : ActivateShape(active, style, paint);
}

Feedback StatusFeedback(ElementStyle style, int kind) {
  // Print mode draws none of the editing feedback.
  if ((style & sfPrintMode) != 0) return Feedback::kNothing;
  return IsTextKind(kind) ? Feedback::kTextStatus : Feedback::kShapeHighlight;
}

}  // namespace tessaroxa::geometry

/*
 * Draws element feedback onto a DC. PaintActivationHighlight switches the DC to XOR, frames a
 * picture's region box with a dashed pen or fills any other shape's region, then restores the old
 * mode. DrawFeedback picks what to draw from the Feedback value and adds the guide feedback for
 * path text.
 */
#include "geometry/feedback_win.h"

#include "common/gdi_holders_win.h"
#include "geometry/element_kind.h"
#include "geometry/text_feedback_win.h"

namespace tessaroxa::geometry {

namespace {

constexpr COLORREF kPictureFrameColor = 0x102C39;
constexpr COLORREF kShapeHighlightColor = 0xD8D8D8;
constexpr DWORD kPictureFrameWidth = 2;

void FramePicture(HDC dc, const RECT& box) {
  const LOGBRUSH ink{BS_SOLID, kPictureFrameColor, 0};
  const OwnedGdi<HPEN> pen(ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER,
                                        kPictureFrameWidth, &ink, 0, nullptr));
  // Without a pen nothing is drawn, and the caller still restores the raster mode.
  if (!pen) return;
  const DcSelection use_pen(dc, pen.get());
  // The null brush keeps Rectangle from filling the box, so only the frame is drawn.
  const DcSelection no_brush(dc, GetStockObject(NULL_BRUSH));
  // Rectangle stops one pixel short of its right and bottom coordinates, so the +1 puts the
  // frame's far sides on box.right and box.bottom.
  Rectangle(dc, box.left, box.top, box.right + 1, box.bottom + 1);
}

void FillHighlight(HDC dc, HRGN rgn) {
  const OwnedGdi<HBRUSH> brush(CreateSolidBrush(kShapeHighlightColor));
  if (!brush) return;
  FillRgn(dc, rgn, brush.get());
}

}  // namespace

void PaintActivationHighlight(HDC dc, HRGN rgn, int kind) {
  if (dc == nullptr || rgn == nullptr) return;
  const int old_mode = SetROP2(dc, R2_XORPEN);
  if (kind == ekImage) {
    RECT box{};
    // Only a region that is a single rectangle gets a frame; an empty or complex region draws
    // nothing.
    if (GetRgnBox(rgn, &box) == SIMPLEREGION) FramePicture(dc, box);
  } else {
    FillHighlight(dc, rgn);
  }
  SetROP2(dc, old_mode);
}

void DrawFeedback(HDC dc, Feedback feedback, const ElementGeometry& geometry, ConstPointSpan points,
                  ElementStyle style, HRGN rgn, int kind) {
  const bool guide = kind == ekPathText;
  switch (feedback) {
    case Feedback::kShapeHighlight:
      PaintActivationHighlight(dc, rgn, kind);
      break;
    case Feedback::kShowTextFrames:
      if (guide) DrawGuideFeedback(dc, geometry, points, style);
      DrawCharacterFrames(dc, points);
      break;
    case Feedback::kHideTextFrames:
      DrawCharacterFrames(dc, points);
      // The same two parts as kShowTextFrames, drawn in the reverse order.
      if (guide) DrawGuideFeedback(dc, geometry, points, style);
      break;
    case Feedback::kTextStatus:
      // In a status update the guide is drawn only while the element is selected.
      if (guide && (style & sfSelected) != 0) DrawGuideFeedback(dc, geometry, points, style);
      if (CharacterFramesShown(points, style)) DrawCharacterFrames(dc, points);
      DrawSelectionHighlight(dc, points);
      break;
    case Feedback::kNothing:
      break;
  }
}

}  // namespace tessaroxa::geometry

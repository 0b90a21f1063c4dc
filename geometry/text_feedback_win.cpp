/*
 * Draws the XOR editing feedback of a text element from its point buffer and hit-tests its
 * characters. The buffer starts with a text header whose counts locate, through TextLayout, one
 * device quadrilateral per glyph and a glyph-to-character map. DeviceQuad checks those counts and
 * the buffer bounds before any quad is read. FramePen and PaintHighlights put the device context
 * in XOR mode and restore it afterwards, so a frame or highlight drawn twice cancels out. The
 * header's selection point holds the current character in x and the previously highlighted one in
 * y; RepaintSelectionChange paints from both and then clears y.
 */
#include "geometry/text_feedback_win.h"

#include <optional>

#include "geometry/draw_helpers.h"
#include "geometry/draw_helpers_win.h"
#include "geometry/element_buffer.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/point_span_win.h"
#include "geometry/text_device.h"
#include "geometry/text_guide.h"
#include "geometry/text_header.h"

namespace tessaroxa::geometry {

namespace {

// Under R2_XORPEN what shows on screen is this value XORed with the pixels beneath, not the colour
// itself.
constexpr COLORREF kFrameColor = 0x102C39;
constexpr COLORREF kGuideColor = 0xFF20BF;

// The device quadrilateral of glyph g, when the buffer holds it.
std::optional<PointRange> DeviceQuad(ConstPointSpan points, int g) {
  // Rejects a buffer too short for the header and a negative glyph; the second count may not
  // exceed the first, and g must be below it.
  if (points.size() < kTextHeaderPoints || g < 0) return std::nullopt;
  const std::int64_t n = points[kHeaderCounts].x;
  const std::int64_t m = points[kHeaderCounts].y;
  if (n < 0 || m < 0 || m > n || g >= m) return std::nullopt;
  // The quads lie four points apart from DeviceQuads(), so glyph 2 takes the four points starting
  // at DeviceQuads() + 8.
  const PointRange quad{TextLayout{n, m, 0}.DeviceQuads() + 4 * static_cast<std::int64_t>(g), 4};
  if (!RangeFits(quad, points.size())) return std::nullopt;
  return quad;
}

// Reinterprets the quad's points as GDI POINTs in place; the pointer is only valid while the
// span's storage is.
const POINT* QuadPoints(ConstPointSpan points, const PointRange& quad) {
  return AsWinPoints(points.data() + quad.first);
}

// Four zero points mean the glyph has no quad, and Frame and FillQuad draw nothing for it.
bool IsEmptyQuad(ConstPointSpan points, const PointRange& quad) {
  for (std::int64_t i = 0; i < 4; ++i) {
    if (points[static_cast<std::size_t>(quad.first + i)] != TPoint{}) return false;
  }
  return true;
}

int GlyphCount(ConstPointSpan points) {
  return points.size() < kTextHeaderPoints ? 0 : points[kHeaderCounts].y;
}

// Draws frames in XOR with a dashed pen and no fill.
class FramePen {
 public:
  // Members initialise in declaration order: the old ROP is saved first, then the dashed pen is
  // made and selected (the stock black pen if creation fails), with a null brush so Polygon draws
  // outlines only.
  explicit FramePen(HDC dc)
      : dc_(dc),
        rop_(SetROP2(dc, R2_XORPEN)),
        pen_(DashedFramePen()),
        use_pen_(dc, pen_ ? static_cast<HGDIOBJ>(pen_.get()) : GetStockObject(BLACK_PEN)),
        no_brush_(dc, GetStockObject(NULL_BRUSH)) {}
  // The ROP is restored in the body; the selections end afterwards, in reverse declaration order.
  ~FramePen() { SetROP2(dc_, rop_); }
  FramePen(const FramePen&) = delete;
  FramePen& operator=(const FramePen&) = delete;

  void Frame(ConstPointSpan points, int g) {
    const std::optional<PointRange> quad = DeviceQuad(points, g);
    if (quad && !IsEmptyQuad(points, *quad)) Polygon(dc_, QuadPoints(points, *quad), 4);
  }

 private:
  static HPEN DashedFramePen() {
    const LOGBRUSH ink{BS_SOLID, kFrameColor, 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 1, &ink, 0,
                        nullptr);
  }

  HDC dc_;
  int rop_;
  OwnedGdi<HPEN> pen_;
  // Declared after pen_, so it is destroyed before the pen it selected.
  DcSelection use_pen_;
  DcSelection no_brush_;
};

void FillQuad(HDC dc, ConstPointSpan points, int g, HBRUSH brush) {
  const std::optional<PointRange> quad = DeviceQuad(points, g);
  if (!quad || IsEmptyQuad(points, *quad)) return;
  // FillRgn takes a region, so a one-quad region is built; if it cannot be created nothing is
  // filled.
  const OwnedGdi<HRGN> rgn(CreatePolygonRgn(QuadPoints(points, *quad), 4, WINDING));
  if (!rgn) return;
  FillRgn(dc, rgn.get(), brush);
}

// Paints the highlights of the previous and the selected character; `with_frames` XORs
// each one's frame first.
void PaintHighlights(HDC dc, ConstPointSpan points, int previous, int selected, bool with_frames) {
  const int old_rop = SetROP2(dc, R2_XORPEN);
  OwnedGdi<HBRUSH> brush(CreateSolidBrush(kFrameColor));
  // The previous character is toggled first, then the selected one; with frames, each frame is
  // XORed before its fill.
  for (int c : {previous, selected}) {
    const int g = BoundsIndex(points, c);
    if (g < 0) continue;
    if (with_frames) {
      // A FramePen per character keeps its pen selection and ROP change to this one frame.
      FramePen pen(dc);
      pen.Frame(points, g);
    }
    if (brush) FillQuad(dc, points, g, brush.get());
  }
  SetROP2(dc, old_rop);
}

}  // namespace

// Reads the ekPathText guide points from the buffer, converts them to twips with the element
// offset, scales them to device pixels and draws the resulting shape dotted in XOR.
void DrawGuideFeedback(HDC dc, const ElementGeometry& geometry, ConstPointSpan points,
                       ElementStyle style) {
  if (dc == nullptr) return;
  const std::optional<PointRange> range = PathData(points, style, ekPathText);
  if (!range || range->count < 1) return;
  const ConstPointSpan path = points.subspan(static_cast<std::size_t>(range->first),
                                             static_cast<std::size_t>(range->count));
  TPoints device = GuidePointsToTwips(path, geometry);
  // Twips to device units: at a resolution of 96, 1440 twips become 96 pixels.
  const double scale = geometry.Value(kGeoResolution) / 1440.0;
  for (TPoint& p : device) p = ScalePoint(p, scale);
  const GuideShape shape = GuideShapeOf(device, style);
  if (shape.points.size() < 2) return;

  const int old_rop = SetROP2(dc, R2_XORPEN);
  // A transparent background stops GDI from filling the gaps of the dotted pen with the background
  // colour.
  const int old_bk = SetBkMode(dc, TRANSPARENT);
  OwnedGdi<HPEN> pen(CreatePen(PS_DOT, 1, kGuideColor));
  DcSelection use_pen(dc, pen.get());
  DcSelection no_brush(dc, GetStockObject(NULL_BRUSH));
  const auto count = static_cast<DWORD>(shape.points.size());
  // Bezier shapes from control points are cut to 3k + 1 points in GuideShapeOf, as PolyBezier
  // needs.
  if (shape.bezier) {
    PolyBezier(dc, AsWinPoints(shape.points.data()), count);
  } else {
    Polyline(dc, AsWinPoints(shape.points.data()), static_cast<int>(count));
  }
  SetBkMode(dc, old_bk);
  SetROP2(dc, old_rop);
}

bool CharacterFramesShown(ConstPointSpan points, ElementStyle style) {
  if (points.size() < kTextHeaderPoints) return false;
  return points[kHeaderFeedback].x != 0 || (style & sfSelected) != 0;
}

void DrawCharacterFrames(HDC dc, ConstPointSpan points) {
  if (dc == nullptr || GlyphCount(points) <= 0) return;
  // The selected character's glyph is skipped because its highlight stands in place of its frame.
  const int selected = BoundsIndex(points, TextSelection(points));
  FramePen pen(dc);
  for (int g = 0; g < GlyphCount(points); ++g) {
    if (g != selected) pen.Frame(points, g);
  }
}

void DrawSelectionHighlight(HDC dc, ConstPointSpan points) {
  if (dc == nullptr || points.size() < kTextHeaderPoints) return;
  const int selected = points[kHeaderSelection].x;
  // Frames are not drawn here, since DrawCharacterFrames leaves the selected character's frame
  // out; only its fill is repeated.
  if (selected < 0) return;
  PaintHighlights(dc, points, kNoSelection, selected, false);
}

void RepaintSelectionChange(HDC dc, PointSpan points) {
  if (points.size() < kTextHeaderPoints) return;
  TPoint& selection = points[kHeaderSelection];
  // Nothing to repaint when no character is or was selected, or when the selection did not change;
  // y is still reset so the change counts as painted.
  if (dc != nullptr && (selection.x >= 0 || selection.y >= 0) && selection.x != selection.y) {
    // The previous character gets its frame back and loses its fill; the new one loses its frame
    // and gains the fill, all through XOR.
    PaintHighlights(dc, points, selection.y, selection.x, true);
  }
  selection.y = kNoSelection;
}

// The first glyph, in order, whose quad holds the point wins; the loop stops at the first quad
// that no longer fits, since later quads lie further on.
int CharacterAt(ConstPointSpan points, int x, int y) {
  for (int g = 0; g < GlyphCount(points); ++g) {
    const std::optional<PointRange> quad = DeviceQuad(points, g);
    if (!quad) break;
    const OwnedGdi<HRGN> rgn(CreatePolygonRgn(QuadPoints(points, *quad), 4, WINDING));
    if (!rgn) continue;
    if (PtInRegion(rgn.get(), x, y) != FALSE) {
      const TextLayout layout{points[kHeaderCounts].x, points[kHeaderCounts].y, 0};
      // The GlyphMap entry of the hit glyph carries the character in y; -1 if that entry lies
      // outside the buffer.
      if (!RangeFits({layout.GlyphMap() + g, 1}, points.size())) return -1;
      return points[static_cast<std::size_t>(layout.GlyphMap() + g)].y;
    }
  }
  return -1;
}

}  // namespace tessaroxa::geometry

/*
 * Draws a shape's scratches and its edge wave on a GDI device context from device points already
 * in the buffer. DrawScratches strokes each scratch as a line or a Bezier. DrawEdge builds the
 * wave and the band line as one path through EdgePath, then strokes or fills it; with vector
 * output it paints the texture separately as a widened-path region.
 */
#include "geometry/shape_marks_win.h"

#include "geometry/draw_helpers.h"
#include "geometry/draw_helpers_win.h"
#include "geometry/point_span_win.h"
#include "geometry/shape_outline_win.h"

namespace tessaroxa::geometry {

namespace {

constexpr ElementStyle kEdgeOutlineOnly = 0x80;
constexpr ElementStyle kEdgeInWhite = 0x200;
constexpr COLORREF kWhite = 0xFFFFFF;

// Whether the band line closes the band: not when bits 0x80 and 0x100 are both set or
// the shape is filled without bits 0x200 and 0x400, unless it is filled, outlined
// (0x80) and textured.
bool DrawsBandLine(ElementStyle style, bool patterned) {
  // Passes when bit 0x8 is set, bits 0x80, 0x200 and 0x400 are clear and a pattern is given.
  // Otherwise, for example, style 0x8 fails the second test and style 0x208 passes it.
  if ((style & 0x688) == 0x8 && patterned) return true;
  return (style & 0x180) != 0x180 && (style & 0x608) != 0x8;
}

void EdgePath(const ShapeInk& ink, HDC dc, int k) {
  const bool outline_only = (ink.style & kEdgeOutlineOnly) != 0;
  // Both counts have the 3m + 1 form that PolyBezier needs; the longer run ends at 3K + 3, just
  // before the band line.
  const int count = outline_only && ink.PenStyle() == 0 ? 3 * k + 4 : 3 * k + 1;
  const POINT* p = AsWinPoints(ink.device.data());
  BeginPath(dc);
  if ((ink.style & sfCurvedScratches) != 0) {
    PolyBezier(dc, p, static_cast<DWORD>(count));
  } else {
    Polyline(dc, p, count);
  }
  if (DrawsBandLine(ink.style, ink.pattern != nullptr)) {
    OutlinePath(dc, ink.device, 3 * static_cast<std::int64_t>(k) + 4, ink.kind, ink.style);
  }
  EndPath(dc);
}

}  // namespace

void DrawScratches(HDC dc, bool enabled, ConstPointSpan device, HRGN clip, COLORREF colour,
                   ElementStyle style, std::int64_t first, double scale, double sw) {
  const int k = ScratchCount(style);
  if (dc == nullptr || !enabled || k <= 0 || scale <= 0 || sw <= 0) return;
  // A range outside the buffer draws nothing and leaves the DC as it was.
  if (!RangeFits({first, 4 * static_cast<std::int64_t>(k)}, device.size())) return;
  const auto width = static_cast<DWORD>(DeviceLength(sw, scale));
  OwnedGdi<HPEN> pen(
      (style & sfBevelJoins) != 0
          ? CreateElementPen(PS_SOLID, width, kPenFlatBevel, colour, nullptr, nullptr, 0)
          : CreatePen(PS_SOLID, static_cast<int>(width), colour));
  const int saved = SaveDC(dc);
  if (clip != nullptr) {
    OwnedGdi<HRGN> aligned(CreateRectRgn(0, 0, 0, 0));
    if (aligned && CombineRgn(aligned.get(), clip, nullptr, RGN_COPY) != ERROR) {
      // The region is in the element's pixels, the DC's logical units; a clip is given
      // in device units, which the page moves to the seal's corner.
      RegionToDevice(dc, aligned.get());
      SelectClipRgn(dc, aligned.get());
    }
  }
  if (pen) SelectObject(dc, pen.get());
  const POINT* p = AsWinPoints(device.data()) + first;
  for (int i = 0; i < k; ++i, p += 4) {
    if ((style & sfCurvedScratches) != 0) {
      PolyBezier(dc, p, 4);
    } else {
      // A straight scratch joins its first and fourth points; the middle two points shape only the
      // curved form.
      MoveToEx(dc, p[0].x, p[0].y, nullptr);
      LineTo(dc, p[3].x, p[3].y);
    }
  }
  // RestoreDC deselects the pen before `pen` deletes it, and puts back the caller's clip.
  if (saved != 0) RestoreDC(dc, saved);
}

void DrawEdge(const ShapeInk& ink) {
  const int k = ScratchCount(ink.style);
  const std::int64_t band_line = 3 * static_cast<std::int64_t>(k) + 4;
  if (ink.dc == nullptr || k <= 0) return;
  if (!RangeFits({0, band_line + OutlineSpan(ink.kind)}, ink.device.size())) return;
  const DWORD width = ink.Width(ink.g.Value(kGeoScratchWidth));
  const COLORREF colour = (ink.style & kEdgeInWhite) != 0 ? kWhite : ink.Ink();
  const DWORD end_join = (ink.style & sfBevelJoins) != 0 ? kPenFlatBevel : kPenRoundEnds;
  // With vector output the pen has no pattern; the texture is painted below as a filled region.
  OwnedGdi<HPEN> pen(CreateElementPen(ink.PenStyle(), width, end_join, colour,
                                      ink.VectorOutput() ? nullptr : ink.pattern, ink.Dashes(),
                                      ink.DashCount()));
  OwnedGdi<HBRUSH> brush(ink.pattern != nullptr ? CreatePatternBrush(ink.pattern)
                         : (ink.style & kEdgeOutlineOnly) != 0
                             ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                             : CreateSolidBrush(colour));
  const int saved = SaveDC(ink.dc);
  // Building the path draws nothing, so it may come before the pen and brush are selected.
  // StrokePath and StrokeAndFillPath both consume the path.
  EdgePath(ink, ink.dc, k);
  SetPolyFillMode(ink.dc, ALTERNATE);
  if (pen) SelectObject(ink.dc, pen.get());
  if (brush) SelectObject(ink.dc, brush.get());
  if ((ink.style & kEdgeOutlineOnly) != 0) {
    StrokePath(ink.dc);
  } else {
    StrokeAndFillPath(ink.dc);
  }
  if (saved != 0) RestoreDC(ink.dc, saved);

  if (ink.VectorOutput() && ink.pattern != nullptr && width > 0) {
    MemoryDC mem(ink.dc);
    if (!mem) return;
    OwnedGdi<HPEN> widen(CreateElementPen(PS_SOLID, width, end_join, 0, nullptr, nullptr, 0));
    EdgePath(ink, mem.get(), k);
    SelectObject(mem.get(), widen.get());
    WidenPath(mem.get());
    OwnedGdi<HRGN> rgn(PathToRegion(mem.get()));
    // Selecting the stock pen releases `widen` from the memory DC before it is deleted.
    SelectObject(mem.get(), GetStockObject(BLACK_PEN));
    OwnedGdi<HBRUSH> texture(CreatePatternBrush(ink.pattern));
    if (rgn && texture) {
      // The region is built in the memory DC's coordinates and is aligned to the target DC before
      // filling.
      AlignRegionToDC(ink.dc, rgn.get());
      FillRgn(ink.dc, rgn.get(), texture.get());
    }
  }
}

}  // namespace tessaroxa::geometry

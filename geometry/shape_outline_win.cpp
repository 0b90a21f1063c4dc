/*
 * Draws the device outlines of shape kinds from a point buffer, and builds the hit and feedback
 * regions of those shapes from them. OutlinePath checks a kind's point span against the buffer and
 * then draws one outline, handing the clipped ellipse, pointed ellipse and arc to their own
 * helpers. BuildOutlineRegion counts each outline's start index back from ShapePointCount and
 * picks how to make the region. Round and chamfered rectangles become bands between two nested
 * figures. The other kinds become a path widened by a pen. Every region is drawn on a memory DC
 * set up by PrepareOutlineDC and made by PathToElementRegion, which gives it no target origin.
 */
#include "geometry/shape_outline_win.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "geometry/draw_helpers.h"
#include "geometry/draw_helpers_win.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/point_span_win.h"
#include "geometry/rule_figure_win.h"

namespace tessaroxa::geometry {

namespace {

constexpr FLOAT kMiterLimit = 3.75F;

// Indexes the raw POINT data without a bounds check, so callers must check the range first:
// OutlinePath uses RangeFits and BuildOutlineRegion uses ShapeDataSize.
const POINT& P(ConstPointSpan device, std::int64_t i) {
  return AsWinPoints(device.data())[static_cast<std::size_t>(i)];
}

// Reads six points from j: the ellipse box (j, j+1), then the upper-right, upper-left, lower-left
// and lower-right ends of the straight sides.
void ClippedEllipseOutline(HDC dc, ConstPointSpan d, std::int64_t j) {
  const POINT &box0 = P(d, j), &box1 = P(d, j + 1);
  const POINT &ur = P(d, j + 2), &ul = P(d, j + 3), &ll = P(d, j + 4), &lr = P(d, j + 5);
  // When the box top and the side end lie within 2 pixels, no arc is left and the shape is a
  // rectangle. The +1 is needed because GDI leaves out the right and bottom edges.
  if (std::abs(box0.y - ur.y) < 3) {  // the straight sides reach the top and bottom
    Rectangle(dc, ul.x, box0.y, ur.x + 1, box1.y + 1);
  } else if (std::abs(box0.x - ul.x) < 3) {  // they shrink to the ellipse's ends
    Ellipse(dc, box0.x, box0.y, box1.x + 1, box1.y + 1);
  } else {
    // The general case is one closed figure: down the left side, along the lower arc, up the right
    // side and back along the upper arc. Both arcs run counter-clockwise as PrepareOutlineDC sets
    // it, and OutlinePath calls that before this.
    MoveToEx(dc, ul.x, ul.y, nullptr);
    LineTo(dc, ll.x, ll.y - 1);
    // ArcTo first draws a line from the current position to the arc's start, which joins the side
    // to the arc.
    ArcTo(dc, box0.x, box0.y, box1.x, box1.y, ll.x, ll.y, lr.x, lr.y);
    LineTo(dc, lr.x, lr.y - 1);
    LineTo(dc, ur.x, ur.y + 1);
    ArcTo(dc, box0.x, box0.y, box1.x, box1.y, ur.x, ur.y, ul.x, ul.y);
    LineTo(dc, ul.x, ul.y + 1);
    CloseFigure(dc);
  }
}

// Starts at the apex (j+4). ArcTo then draws the line to the arc's start at j+2 and sweeps inside
// the box j, j+1 to j+3.
void PointedEllipseOutline(HDC dc, ConstPointSpan d, std::int64_t j) {
  const POINT &box0 = P(d, j), &box1 = P(d, j + 1), &apex = P(d, j + 4);
  MoveToEx(dc, apex.x, apex.y, nullptr);
  ArcTo(dc, box0.x, box0.y, box1.x, box1.y, P(d, j + 2).x, P(d, j + 2).y, P(d, j + 3).x,
        P(d, j + 3).y);
  // Closing the figure draws the upper edge back to the apex. An explicit line to the
  // apex first would leave a closing segment of no length there, whose join some
  // rasterisers widen without the miter the stroke shows.
  CloseFigure(dc);
}

// Shape option 1 closes the arc to the centre as a pie, and 2 closes it as a chord. Any other
// value leaves it an open arc.
void ArcOutline(HDC dc, ConstPointSpan d, std::int64_t j, ElementStyle style) {
  const POINT &a = P(d, j), &b = P(d, j + 1), &s = P(d, j + 2), &e = P(d, j + 3);
  switch (GetStyleWordField(kFieldShapeOption, style)) {
    case 1:
      Pie(dc, a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y);
      break;
    case 2:
      Chord(dc, a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y);
      break;
    default:
      Arc(dc, a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y);
      break;
  }
}

// A geometric black pen used only to widen a path into a region.
HPEN RegionPen(DWORD width, DWORD end_join) {
  return CreateElementPen(PS_SOLID, width, end_join, 0, nullptr, nullptr, 0);
}

// With widen false the region is the filled interior of the path. With it true the region is the
// stroke area of a pen `width` wide. A failed memory DC gives null.
HRGN WidenedOutlineRegion(HDC target, ConstPointSpan device, std::int64_t c, int kind,
                          ElementStyle style, DWORD width, bool widen) {
  MemoryDC mem(target);
  if (!mem) return nullptr;
  PrepareOutlineDC(mem.get());
  OwnedGdi<HPEN> pen(RegionPen(width, kPenFlatMiter));
  DcSelection use_pen(mem.get(), pen.get());
  BeginPath(mem.get());
  OutlinePath(mem.get(), device, c, kind, style);
  return PathToElementRegion(mem.get(), widen ? pen.get() : nullptr);
}

// Two nested outlines as one path with alternate filling: the band between them.
template <typename Draw>
HRGN BandRegion(HDC target, Draw draw) {
  MemoryDC mem(target);
  if (!mem) return nullptr;
  PrepareOutlineDC(mem.get());
  // Must follow PrepareOutlineDC, which sets WINDING. Under alternate filling the inner figure
  // cuts a hole whatever its direction.
  SetPolyFillMode(mem.get(), ALTERNATE);
  BeginPath(mem.get());
  draw(mem.get());
  return PathToElementRegion(mem.get(), nullptr);
}

// Reads six points from o: the outer box and its corner size (o to o+2), then the inner box and
// its corner size (o+3 to o+5).
HRGN RoundRectRegion(HDC target, ConstPointSpan d, std::int64_t o) {
  RECT outer{P(d, o).x, P(d, o).y, P(d, o + 1).x, P(d, o + 1).y};
  RECT inner{P(d, o + 3).x, P(d, o + 3).y, P(d, o + 4).x, P(d, o + 4).y};
  const POINT outer_corner = P(d, o + 2), inner_corner = P(d, o + 5);
  const LONG left_band = inner.left - outer.left, right_band = outer.right - inner.right;
  // Unequal side bands, e.g. 4 on the left and 3 on the right, widen the outer box by one pixel on
  // the right and at the bottom.
  if (left_band != right_band) {
    ++outer.right;
    ++outer.bottom;
  }
  // A band under 3 pixels moves each outer side out by 2 and each inner side in by 2. A left band
  // of 1 becomes 5.
  if (left_band < 3) {
    InflateRect(&outer, 2, 2);
    InflateRect(&inner, -2, -2);
  }
  return BandRegion(target, [&](HDC dc) {
    RoundRect(dc, outer.left, outer.top, outer.right, outer.bottom, outer_corner.x, outer_corner.y);
    RoundRect(dc, inner.left, inner.top, inner.right, inner.bottom, inner_corner.x, inner_corner.y);
  });
}

HRGN ChamferRectRegion(HDC target, ConstPointSpan d, std::int64_t o) {
  // Outer corners outward, inner corners inward, when the band is under 3 pixels.
  static constexpr POINT kSpread[16] = {{-1, -2}, {1, -2},  {2, -1}, {2, 1},  {1, 2},  {-1, 2},
                                        {-2, 1},  {-2, -1}, {1, 2},  {-1, 2}, {-2, 1}, {-2, -1},
                                        {-1, -2}, {1, -2},  {2, -1}, {2, 1}};
  std::array<POINT, 16> pts{};
  for (std::size_t i = 0; i < 16; ++i) pts[i] = P(d, o + static_cast<std::int64_t>(i));
  // The band is measured as the vertical gap between the first outer and first inner vertex.
  // Points 0-7 form the outer octagon and points 8-15 the inner one.
  if (pts[8].y - pts[0].y < 3) {
    for (std::size_t i = 0; i < 16; ++i) {
      pts[i].x += kSpread[i].x;
      pts[i].y += kSpread[i].y;
    }
  }
  return BandRegion(target, [&](HDC dc) {
    Polygon(dc, pts.data(), 8);
    Polygon(dc, pts.data() + 8, 8);
  });
}

HRGN PathKindRegion(HDC target, ConstPointSpan device, std::int64_t c, int kind, ElementStyle style,
                    DWORD width) {
  MemoryDC mem(target);
  if (!mem) return nullptr;
  PrepareOutlineDC(mem.get());
  // The clipped ellipse's region follows its round-capped border.
  OwnedGdi<HPEN> pen(kind == ekClippedEllipse ? CreatePen(PS_SOLID, static_cast<int>(width), 0)
                                              : RegionPen(width, kPenFlatMiter));
  DcSelection use_pen(mem.get(), pen.get());
  BeginPath(mem.get());
  if (kind == ekRuleLines) {
    // Rule lines draw every part of their figure and ignore c, which is why BuildOutlineRegion
    // passes 0.
    DrawRuleFigure(mem.get(), device, GetStyleWordField(kFieldShapeOption, style), RulePart::kAll);
  } else {
    OutlinePath(mem.get(), device, c, kind, style);
  }
  return PathToElementRegion(mem.get(), pen.get());
}

}  // namespace

void PrepareOutlineDC(HDC dc) {
  SetPolyFillMode(dc, WINDING);
  SetMiterLimit(dc, kMiterLimit, nullptr);
  SetArcDirection(dc, AD_COUNTERCLOCKWISE);
}

int OutlineSpan(int kind) {
  // Points per outline, indexed by kind. For the polygon kinds this is also the vertex count given
  // to Polygon. A kind outside 0-9 gives 0, and OutlinePath then refuses it.
  constexpr int kSpans[] = {2, 2, 3, 8, 3, 4, 6, 5, 10, 4};
  return kind >= 0 && kind < 10 ? kSpans[kind] : 0;
}

bool OutlinePath(HDC dc, ConstPointSpan device, std::int64_t j, int kind, ElementStyle style) {
  const int span = OutlineSpan(kind);
  // The range is checked before any point is read, so the helpers below can index freely within
  // span.
  if (span == 0 || !RangeFits({j, span}, device.size())) return false;
  PrepareOutlineDC(dc);
  const POINT* p = &P(device, j);
  switch (kind) {
    case ekEllipse:
      // The +1 takes in p[1], because GDI's Ellipse, Rectangle and RoundRect leave out the right
      // and bottom edges.
      return Ellipse(dc, p[0].x, p[0].y, p[1].x + 1, p[1].y + 1) != 0;
    case ekRectangle:
      return Rectangle(dc, p[0].x, p[0].y, p[1].x + 1, p[1].y + 1) != 0;
    case ekRoundRect:
      return RoundRect(dc, p[0].x, p[0].y, p[1].x + 1, p[1].y + 1, p[2].x, p[2].y) != 0;
    case ekClippedEllipse:
      ClippedEllipseOutline(dc, device, j);
      // The helpers report no status, so these kinds count as drawn.
      return true;
    case ekPointedEllipse:
      PointedEllipseOutline(dc, device, j);
      return true;
    case ekArc:
      ArcOutline(dc, device, j, style);
      return true;
    default:  // the polygons: chamfered rectangle, triangle, lozenge, star
      return Polygon(dc, p, span) != 0;
  }
}

// The widening pen is selected only while WidenPath runs and is restored when its scope ends.
// PathToRegion takes the path from the DC, and the returned region belongs to the caller.
HRGN PathToAlignedRegion(HDC dc, HDC target, HPEN widen_pen) {
  EndPath(dc);
  if (widen_pen != nullptr) {
    DcSelection use_pen(dc, widen_pen);
    WidenPath(dc);
  }
  HRGN rgn = PathToRegion(dc);
  if (rgn != nullptr && target != nullptr) AlignRegionToDC(target, rgn);
  return rgn;
}

HRGN PathToElementRegion(HDC dc, HPEN widen_pen) {
  // A null target skips alignment, so the region stays in the element's own pixels.
  return PathToAlignedRegion(dc, nullptr, widen_pen);
}

HRGN BuildOutlineRegion(HDC target, const ElementGeometry& g, ConstPointSpan device,
                        ElementStyle style, int kind) {
  // Outline start indexes are counted back from n. A round rectangle's band reads points n-6 to
  // n-1.
  const std::int64_t n = ShapePointCount(style, kind);
  // A buffer shorter than the layout gives null before any index is formed.
  if (ShapeDataSize(style, kind) > static_cast<std::int64_t>(device.size())) return nullptr;
  // Device pixels per twip. DeviceLength turns the twip line width into pixels with it.
  const double ppt = g.Value(kGeoResolution) / kTwipsPerInch;
  const DWORD line = static_cast<DWORD>(DeviceLength(g.Value(kGeoLineWidth), ppt));
  switch (kind) {
    case ekRoundRect:
      return RoundRectRegion(target, device, n - 6);
    case ekChamferRect:
      return ChamferRectRegion(target, device, n - 16);
    case ekClippedEllipse:
      // kMinRegionWidth keeps a region that can be hit even for a hairline border.
      return PathKindRegion(target, device, n - 18, kind, style, std::max(line, kMinRegionWidth));
    case ekPointedEllipse:
      return PathKindRegion(target, device, n - 15, kind, style, std::max(line, kMinRegionWidth));
    case ekRuleLines: {
      // Both lines and uprights belong to the figure, so the wider of the two widths widens it.
      const double widest = std::max(g.Value(kGeoLineWidth), g.Value(kGeoScratchWidth));
      const DWORD w = static_cast<DWORD>(DeviceLength(widest, ppt));
      return PathKindRegion(target, device, 0, kind, style, std::max(w, kMinRegionWidth));
    }
    case ekStar: {
      // A filled star is its own region; an outlined one is its widened border.
      const DWORD w = (style & sfFilled) != 0 ? 0 : line;
      // A border of 2 pixels or less is not widened, so its region is just the outline's interior.
      return WidenedOutlineRegion(target, device, n - 10, kind, style, w, w > 2);
    }
    default: {
      // The start of the centre outline counted back from n, by kind. It is read only after the
      // range check below.
      constexpr int kCentre[] = {6, 6, 0, 0, 9, 12, 0, 0, 0, 12};
      if (kind < 0 || kind > ekArc) return nullptr;
      const DWORD w = std::max(line, kMinRegionWidth);
      return WidenedOutlineRegion(target, device, n - kCentre[kind], kind, style, w, w > 2);
    }
  }
}

}  // namespace tessaroxa::geometry

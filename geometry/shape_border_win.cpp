/*
 * Draws a shape element's border on a Windows DC in two forms. FilledBorder strokes the outer
 * outline thinly, then strokes and fills the inner one with the ink. StrokedBorder runs a pen of
 * the line width along one outline, splitting rounded and chamfered rectangles into a corner ring
 * and a rectangle ring. Each pen is made for one drawing, selected with a brush and deleted
 * afterwards. With vector output the pattern is not put in the pen but laid on afterwards by
 * PaintPatternOutline.
 */
#include "geometry/shape_border_win.h"

#include <algorithm>
#include <array>

#include "geometry/draw_helpers_win.h"
#include "geometry/element_kind.h"
#include "geometry/point_span_win.h"
#include "geometry/shape_outline_win.h"

namespace tessaroxa::geometry {

namespace {

// The filled form keeps its outer edge as a hairline of at most this width.
constexpr double kHairline = 0.12;
// Style bits that leave the hairline out: an edge pattern, or bit 0x100.
constexpr ElementStyle kNoHairline = 0x107;

const POINT& P(const ShapeInk& ink, std::int64_t i) {
  return AsWinPoints(ink.device.data())[static_cast<std::size_t>(i)];
}

bool Holds(const ShapeInk& ink, std::int64_t first, std::int64_t count) {
  return RangeFits({first, count}, ink.device.size());
}

DWORD EndJoinOf(int kind) { return kind == ekClippedEllipse ? kPenRoundEnds : kPenFlatMiter; }

// A border pen: the element's pen style and ink, without user dash entries.
HPEN BorderPen(const ShapeInk& ink, DWORD width, DWORD end_join, bool textured) {
  return CreateElementPen(ink.PenStyle(), width, end_join, ink.Ink(),
                          textured ? ink.pattern : nullptr, nullptr, 0);
}

// Draws with a pen (deleted afterwards) and a borrowed brush selected for the time of
// `draw`. A pen the platform refuses leaves the DC's own pen in use.
template <typename Draw>
void WithPenAndBrush(const ShapeInk& ink, HPEN pen, HBRUSH brush, Draw draw) {
  OwnedGdi<HPEN> owned_pen(pen);
  DcSelection use_pen(ink.dc, owned_pen.get());
  DcSelection use_brush(ink.dc, brush);
  draw();
}

HBRUSH NullBrush() { return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); }

void StrokeCentre(const ShapeInk& ink, std::int64_t j, int kind, DWORD width, bool textured,
                  HBRUSH brush) {
  // The end and join follow the element's own kind even when `kind` names the rectangle ring
  // inside a rounded or chamfered one; any brush but the null brush makes the path kinds fill.
  WithPenAndBrush(ink, BorderPen(ink, width, EndJoinOf(ink.kind), textured), brush,
                  [&] { DrawKindOutline(ink, j, kind, brush != NullBrush()); });
}

// Thin-corner mode of a rounded rectangle: a ring of the corner radius, then the
// rectangle ring that carries the rest of the line.
void StrokedRoundRect(const ShapeInk& ink, std::int64_t c, bool textured, HBRUSH brush) {
  const double lw = ink.g.Value(kGeoLineWidth), r = ink.g.Value(kGeoParam12);
  // Reads the mark at c - 1 and the outline data up to c + 4; nothing is drawn unless all of it is
  // in the buffer.
  if (!Holds(ink, c - 1, 6)) return;
  // A positive mark x selects one stroke of the full width; otherwise a corner x above 1 at c + 2
  // adds a ring of the radius width, and the rectangle then carries lw - r / 2.
  if (P(ink, c - 1).x > 0) {
    StrokeCentre(ink, c, ekRoundRect, ink.Width(lw), textured, brush);
    return;
  }
  const bool corners = P(ink, c + 2).x > 1;
  if (corners) StrokeCentre(ink, c, ekRoundRect, ink.Width(r), textured, NullBrush());
  StrokeCentre(ink, c + 3, ekRectangle, ink.Width(corners ? lw - r / 2 : lw), textured, brush);
}

void StrokedChamferRect(const ShapeInk& ink, std::int64_t c, bool textured, HBRUSH brush) {
  const double lw = ink.g.Value(kGeoLineWidth), cut = ink.g.Value(kGeoParam12);
  if (!Holds(ink, c - 1, 5)) return;
  const POINT mark = P(ink, c - 1), a = P(ink, c), b = P(ink, c + 1);
  const LONG g = mark.y;
  // Each box corner is cut by the mark's y: a = (0,0), b = (100,50) and g = 10 give (10,0),
  // (90,0), (100,10), (100,40), (90,50), (10,50), (0,40), (0,10).
  const std::array<POINT, 8> octagon{{{a.x + g, a.y},
                                      {b.x - g, a.y},
                                      {b.x, a.y + g},
                                      {b.x, b.y - g},
                                      {b.x - g, b.y},
                                      {a.x + g, b.y},
                                      {a.x, b.y - g},
                                      {a.x, a.y + g}}};
  const auto draw_octagon = [&](DWORD width, HBRUSH octagon_brush) {
    WithPenAndBrush(ink, BorderPen(ink, width, kPenFlatMiter, textured), octagon_brush,
                    [&] { Polygon(ink.dc, octagon.data(), 8); });
  };
  if (mark.x > 0) {
    draw_octagon(ink.Width(lw), brush);
    return;
  }
  const bool corners = g > 1;
  // In thin-corner mode an unfilled octagon ring twice the cut wide comes first, and the rectangle
  // at c + 2 carries lw - cut with the brush.
  if (corners) draw_octagon(ink.Width(2 * cut), NullBrush());
  StrokeCentre(ink, c + 2, ekRectangle, ink.Width(corners ? lw - cut : lw), textured, brush);
}

HBRUSH BorderBrush(const ShapeInk& ink) {
  if (!ink.Filled()) return NullBrush();
  if (ink.kind == ekStar && ink.pattern != nullptr) return CreatePatternBrush(ink.pattern);
  return CreateSolidBrush(ink.Ink());
}

}  // namespace

void PaintPatternOutline(const ShapeInk& ink, std::int64_t j, int kind, DWORD width,
                         DWORD end_join) {
  // The outline is pathed in a memory DC with a solid pen of the same width and end, and the
  // region PathToAlignedRegion makes from it is filled with the pattern on the target; a DC,
  // region or brush that cannot be made leaves the target untouched.
  if (ink.pattern == nullptr || width == 0) return;
  MemoryDC mem(ink.dc);
  if (!mem) return;
  OwnedGdi<HPEN> pen(CreateElementPen(PS_SOLID, width, end_join, 0, nullptr, nullptr, 0));
  DcSelection use_pen(mem.get(), pen.get());
  BeginPath(mem.get());
  OutlinePath(mem.get(), ink.device, j, kind, ink.style);
  OwnedGdi<HRGN> rgn(PathToAlignedRegion(mem.get(), ink.dc, pen.get()));
  OwnedGdi<HBRUSH> brush(CreatePatternBrush(ink.pattern));
  if (rgn && brush) FillRgn(ink.dc, rgn.get(), brush.get());
}

void DrawKindOutline(const ShapeInk& ink, std::int64_t j, int kind, bool fill) {
  // These two kinds are built as a path so that it can be stroked, and also filled when `fill` is
  // set; for the other kinds `fill` is not read.
  if (kind == ekClippedEllipse || kind == ekPointedEllipse) {
    BeginPath(ink.dc);
    OutlinePath(ink.dc, ink.device, j, kind, ink.style);
    EndPath(ink.dc);
    if (fill) {
      StrokeAndFillPath(ink.dc);
    } else {
      StrokePath(ink.dc);
    }
    return;
  }
  OutlinePath(ink.dc, ink.device, j, kind, ink.style);
}

void FilledBorder(const ShapeInk& ink, std::int64_t o, std::int64_t i) {
  // Both outlines take one width, the line width capped at the hairline: a 0.5 line draws at 0.12,
  // a 0.08 line at 0.08.
  const DWORD width = ink.Width(std::min(ink.g.Value(kGeoLineWidth), kHairline));
  const bool hairline = (ink.style & kNoHairline) == 0;
  const bool textured = !ink.VectorOutput();
  if (hairline) {
    WithPenAndBrush(ink, BorderPen(ink, width, EndJoinOf(ink.kind), textured), NullBrush(),
                    [&] { DrawKindOutline(ink, o, ink.kind, false); });
  }
  OwnedGdi<HBRUSH> solid(CreateSolidBrush(ink.Ink()));
  WithPenAndBrush(ink, BorderPen(ink, width, EndJoinOf(ink.kind), textured), solid.get(),
                  [&] { DrawKindOutline(ink, i, ink.kind, true); });
  // In vector output the pens carry no pattern, so it is laid on each drawn outline afterwards as
  // a region.
  if (ink.VectorOutput() && ink.pattern != nullptr) {
    if (hairline) PaintPatternOutline(ink, o, ink.kind, width, kPenFlatMiter);
    PaintPatternOutline(ink, i, ink.kind, width, kPenFlatMiter);
  }
}

void StrokedBorder(const ShapeInk& ink, std::int64_t c) {
  const bool textured = (ink.style & (sfVectorOutput | sfHollow)) == 0;
  OwnedGdi<HBRUSH> owned_brush(BorderBrush(ink));  // a stock brush ignores the deletion
  const HBRUSH brush = owned_brush.get();
  // A filled star gets a pen of width 0 and is filled by its brush.
  const DWORD width =
      ink.kind == ekStar && ink.Filled() ? 0 : ink.Width(ink.g.Value(kGeoLineWidth));
  switch (ink.kind) {
    case ekRoundRect:
      StrokedRoundRect(ink, c, textured, brush);
      break;
    case ekChamferRect:
      StrokedChamferRect(ink, c, textured, brush);
      break;
    default:
      StrokeCentre(ink, c, ink.kind, width, textured, brush);
      break;
  }
  // The overlay repeats the stroke's width and end for vector output that is not hollow; chamfered
  // rectangles get none.
  if ((ink.style & (sfVectorOutput | sfHollow)) == sfVectorOutput && ink.pattern != nullptr &&
      ink.kind != ekChamferRect) {
    PaintPatternOutline(ink, c, ink.kind, ink.Width(ink.g.Value(kGeoLineWidth)),
                        EndJoinOf(ink.kind));
  }
}

}  // namespace tessaroxa::geometry

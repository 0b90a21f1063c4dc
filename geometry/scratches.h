// Scratches: short strokes in the scratch colour that make a seal look worn.
//
// Shapes of kinds 0-7 get scratches across their border band, from the outer towards
// the inner edge; stars, pictures and texts get strips, roughly parallel strokes across
// the whole element box. Each scratch is four model points (start, two controls, end)
// at n + 4i; it is drawn as a Bezier through them or as a line from start to end.
#pragma once

#include <cstdint>

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// Style bits of the scratch placement.
inline constexpr ElementStyle kScratchReachInner = 0x200;  // scratches end on the inner edge
inline constexpr ElementStyle kScratchReachOuter = 0x400;  // scratches start on the outer edge
inline constexpr ElementStyle kScratchRadial = 0x800;      // no sideways deviation

// The crack inset of the band: max(LW / 4, 0.3) with kScratchRadial, max(LW / 4, 0.4)
// without.
double CrackInset(double lw, ElementStyle style);

// True when a shape of kinds 0-7 gets band scratches: no edge pattern, K > 0, a box
// above 1 mm each way and a line width of at least 0.1 mm. The drawing step asks the
// same question, so that it never draws slots that were not filled.
bool BandScratchesFit(const ElementGeometry& g, ElementStyle style, int kind);

// Writes the K band scratches of a shape of kinds 0-7 at n .. n+4K-1 when they fit, and
// clears those slots when they do not. False when the buffer is too short.
bool BuildBandScratches(PointSpan points, const ElementGeometry& g, ElementStyle style, int kind);

// Sets the two control points of the scratch at I from its start (I) and end (I+3):
// both at the middle of the scratch, `amplitude` twips to either side of it (a random
// distance when 0), swapped on a coin toss when `may_swap`. The caller has checked that
// I .. I+3 lie in the buffer.
void ScratchControls(PointSpan points, std::int64_t i, double amplitude, bool may_swap);

// K strips (K from the style word) across the box w x h millimetres around (cx, cy),
// from index `first`. False, writing nothing, when K is 0 or the strips do not fit.
bool ScratchStrips(PointSpan points, std::int64_t first, ElementStyle style, double w, double h,
                   double cx, double cy);

}  // namespace tessaroxa::geometry

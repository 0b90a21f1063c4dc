// The walk that places glyphs one after the other along a polyline (guide paths, the
// lines of a line text, arcs in natural spacing). Lengths are twips; the advances are
// what the caller measured, so the walk itself is plain arithmetic.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/points.h"

namespace tessaroxa::geometry {

// One glyph to place.
struct WalkGlyph {
  std::int64_t advance = 0;       // distance it takes along the path
  bool gap = false;               // shows the blank, so takes the word spacing
  TPoint offset;                  // added to its anchor (its position offset)
  std::int32_t angle_offset = 0;  // added to its angle, tenths of a degree
};

struct WalkOptions {
  bool fitted = false;  // spread the text over the whole path
  bool curved = true;   // follow the path across its vertices (else segment by segment)
  std::int64_t char_spacing = 0;
  std::int64_t word_spacing = 0;
  int rotation = 0;  // quarter turns added to every angle
};

struct PlacedGlyph {
  TPoint anchor;
  std::int32_t angle = 0;  // snapped, tenths of a degree
};

// The advances after character spacing, fitting and word spacing, and which blanks grew
// so much that they are walked in steps.
struct SpacedAdvances {
  std::vector<std::int64_t> advance;
  std::vector<bool> stepped;
};

// One move of the walk: a glyph's advance, or (glyph -1) a step of a widened blank that
// moves along the path without placing anything.
struct WalkMove {
  std::int64_t length = 0;
  int glyph = -1;
};

// Sum of the polyline's segment lengths.
double PolylineLength(std::span<const TPointF> polyline);

SpacedAdvances SpaceAdvances(double path_length, std::span<const WalkGlyph> glyphs,
                             const WalkOptions& options);

// A stepped blank keeps one piece of q twips (q = the first unstepped advance / 8 + 2, or 2)
// and walks the rest in steps of q, so that a wide blank follows a curve; a text takes
// 65536 steps at most, after which a blank's rest is one move.
std::vector<WalkMove> SplitSteppedBlanks(const SpacedAdvances& spaced);

// Places the glyphs in order until the glyphs or the path run out: the result holds the
// first glyphs, one entry each.
std::vector<PlacedGlyph> WalkPath(std::span<const TPointF> polyline,
                                  std::span<const WalkGlyph> glyphs, const WalkOptions& options);

}  // namespace tessaroxa::geometry

// Long polylines drawn with a wide dashed pen, cut into short runs with the same pixels.
// Such a pen is drawn as the union of its dashes, each a wide line of its own (a dash
// that passes a point holds the join there), merged as a wide solid line is, at a cost
// that grows with the crossings inside one call; and each call starts the pattern anew.
// The rasteriser this program is drawn and checked with carries the pattern from segment
// to segment in whole pixels: a slanted segment's length is cut to whole pixels when it
// ends inside a dash or gap. A run therefore ends only at a point that lies in a gap (no
// dash passes it), and the next run starts with a pattern that begins there: a dash of no
// length, the rest of that gap, the others, and the part of the gap already gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobcompiler/points.h"

namespace tessaroxa::jobcompiler {

// Where along a dash pattern a point lies: in entry Index (dashes at even entries) with
// Left pixels of it still to come.
struct DashPhase {
  std::size_t Index = 0;
  std::uint32_t Left = 0;
  bool operator==(const DashPhase&) const = default;
};

// The pattern of the platform's dashed line types 1-4 for a pen of pen_width pixels:
// lengths in pixels, a dash first. Empty for other line types.
std::vector<std::uint32_t> DashPattern(std::int32_t line_type, std::int32_t pen_width);

// The phase after a segment of (dx, dy) pixels drawn from the given phase.
DashPhase AfterSegment(const std::vector<std::uint32_t>& pattern, DashPhase phase, std::int64_t dx,
                       std::int64_t dy);

// The pattern of a run that starts at the phase: the pattern itself at its start,
// otherwise (the phase lying in a gap) the rotated pattern described above.
std::vector<std::uint32_t> PatternFrom(const std::vector<std::uint32_t>& pattern, DashPhase phase);

struct DashedRun {
  std::size_t Begin = 0;  // first point
  std::size_t Count = 0;  // points, at least 2
  DashPhase Start;        // where the pattern stands at the first point
};

// The runs of a polyline without repeated consecutive points: each ends at the first
// point in a gap once its segments span more than run_span pixels or hold
// run_points points. Runs share their end points.
std::vector<DashedRun> DashedLineRuns(const std::vector<TPoint>& points,
                                      const std::vector<std::uint32_t>& pattern,
                                      std::int32_t pen_width, std::size_t run_points,
                                      std::int64_t run_span);

}  // namespace tessaroxa::jobcompiler

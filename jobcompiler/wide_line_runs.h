// Long polylines drawn with a wide solid pen, cut into short runs. The platform builds a
// wide line as the union of a band per segment and a join per inner point, merging each
// into what it has so far, and each merge costs in proportion to the pieces the union
// holds: rows times the strokes that cross them. One polyline of n points costs time in
// proportion to n squared, more when its strokes cross. Runs that overlap by one segment
// give the same union (every band, every join, the ends' flat caps adding nothing), so
// the same pixels; a run ends once its segments span more than 64 pixels, so
// long crossing strokes go two segments a call (a join with its two bands) and short
// steps many, at a cost that follows the segments' lengths. Segments whose band and
// joins lie wholly outside the area drawn on are left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "jobcompiler/points.h"

namespace tessaroxa::jobcompiler {

struct PointRun {
  std::size_t Begin = 0;  // first point
  std::size_t Count = 0;  // points, at least 2
};

// Points per run, and the most pixels a run's segments span (each its longer side and
// the pen's width) before a segment begins a new run: small enough that the platform's
// merging stays cheap. A run holds two segments at least, whatever they span. A pen of
// one pixel draws no joins, only its segments' pixels (gathered pixel by pixel): its
// runs do not overlap and a segment may go alone.
inline constexpr std::size_t kWideLineRunPoints = 256;
inline constexpr std::int64_t kWideLineRunSpan = 64;
// The thin pen's pixels cost the same whatever they cross: its runs are bounded by their
// points alone.
inline constexpr std::int64_t kThinLineRunSpan = std::numeric_limits<std::int64_t>::max();

// The runs of points to draw for a polyline without repeated consecutive points, drawn
// with a pen of pen_width pixels on the area from (0, 0) to (width, height). A segment is
// kept when its box, widened by what a mitred join of that pen can reach, meets the area;
// so is each neighbour of a kept segment, so that the join between them is drawn.
std::vector<PointRun> WideLineRuns(const std::vector<TPoint>& points, std::int32_t pen_width,
                                   std::int32_t width, std::int32_t height,
                                   std::size_t run_points = kWideLineRunPoints,
                                   std::int64_t run_span = kWideLineRunSpan);

}  // namespace tessaroxa::jobcompiler

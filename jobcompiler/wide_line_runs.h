// Long polylines drawn with a wide solid pen, cut into short runs. The platform builds a
// wide line as the union of a band per segment and a join per inner point, merging each
// into what it has so far: one polyline of n points costs it time in proportion to n
// squared. Runs that overlap by one segment give the same union (every band, every join,
// the ends' flat caps adding nothing), so the same pixels at a cost in proportion to n.
// Segments whose band and joins lie wholly outside the area drawn on are left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobcompiler/points.h"

namespace tessaroxa::jobcompiler {

struct PointRun {
  std::size_t Begin = 0;  // first point
  std::size_t Count = 0;  // points, at least 2
};

// Points per run: small enough that the platform's merging stays cheap.
inline constexpr std::size_t kWideLineRunPoints = 256;

// The runs of points to draw for a polyline without repeated consecutive points, drawn
// with a pen of pen_width pixels on the area from (0, 0) to (width, height). A segment is
// kept when its box, widened by what a mitred join of that pen can reach, meets the area;
// so is each neighbour of a kept segment, so that the join between them is drawn.
std::vector<PointRun> WideLineRuns(const std::vector<TPoint>& points, std::int32_t pen_width,
                                   std::int32_t width, std::int32_t height,
                                   std::size_t run_points = kWideLineRunPoints);

}  // namespace tessaroxa::jobcompiler

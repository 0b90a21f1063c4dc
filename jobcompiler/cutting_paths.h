// Paths of a cutting job: ordered integer points in job-picture pixels, x to the right,
// y downwards from the top row. Path y runs along device x and path x along device y.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "jobcompiler/points.h"

namespace tessaroxa::jobcompiler {

using TPoints = std::vector<TPoint>;     // one path
using T2DPoints = std::vector<TPoints>;  // the paths of a job, in list order

// The job's mirror and quarter turns applied to single points of a picture of the given
// size (before turning), with the same pixel mapping as the turned raster picture.
struct PointTransform {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool mirror = false;
  std::int32_t quarter_turns = 0;

  TPoint Apply(TPoint p) const;
};

// At least 3 points, the first and the last at most 3 apart in x and in y.
bool IsClosedPath(const TPoints& path);

// |sum of (x_i - x_i+1) * (y_i + y_i+1)| over every consecutive pair and (last, first):
// twice the enclosed area. 0 for fewer than 3 points.
std::int64_t PathArea(const TPoints& path);

// True when p lies inside the polygon of the path by the non-zero winding rule.
bool InsidePolygon(const TPoints& polygon, TPoint p);

// Distance truncated to whole units.
std::int64_t TruncatedDistance(TPoint a, TPoint b);

// Joins open paths whose ends lie within gap_mm of each other (distances measured in
// path units at dpi), in passes until a pass joins nothing. A joined path is emptied and
// stays in the list. Nothing is joined unless the gap is more than half a unit. False
// when stopped (asked before each path's turn), the paths then joined only in part.
bool JoinPaths(T2DPoints& paths, double gap_mm, std::int32_t dpi,
               const std::function<bool()>& stopped = {});

}  // namespace tessaroxa::jobcompiler

// The plotter-file path source of a cutting job: every polyline of two or more points
// becomes a path of all the pixels of its segments, except the drawing's frame line.
#pragma once

#include <cstdint>

#include "jobcompiler/cutting_paths.h"
#include "jobcompiler/progress_report.h"

namespace tessaroxa::jobcompiler {

// More points than this in all paths of one job fail the compile: a drawing of that
// much line is not a seal, and the paths would not fit the memory of the program.
inline constexpr std::size_t kMaxCuttingPathPoints = std::size_t{1} << 25;

// Appends the Bresenham pixels of the segment from a to b, both ends included, each
// through the transform: x-major when |dx| >= |dy|, the error term starting at
// 2 * minor - major, the minor coordinate stepping when it is not negative.
void AppendLinePixels(TPoint a, TPoint b, const PointTransform& transform, TPoints& path);

enum class PolylinePathsResult { kMade, kCancelled, kOutsideDrawing, kTooManyPoints };

// Polylines of a drawing of width x height pixels; every point must lie inside it. The
// first polyline of 5 to 9 points that runs round the drawing near its edges is taken as
// the frame line and dropped, unless keep_frame_line. Each segment's pixels run from its
// start to its end, both included, through the transform, so shared corners appear
// twice. One progress unit per polyline; the caller begins the count.
PolylinePathsResult PolylinesToPaths(const T2DPoints& polylines, std::int32_t width,
                                     std::int32_t height, const PointTransform& transform,
                                     bool keep_frame_line, CompileProgress& progress,
                                     T2DPoints& paths);

}  // namespace tessaroxa::jobcompiler

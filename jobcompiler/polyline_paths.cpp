/*
 * Turns a drawing's polylines into cutting paths of single pixels. PolylinesToPaths checks each
 * polyline against the drawing and drops the first one IsFrameLine accepts. It counts the pixels
 * with LinePoints against the job limit, then fills one path per polyline with AppendLinePixels,
 * segment by segment. LinePoints and AppendLinePixels agree on major + 1 pixels per segment, so
 * the count matches what is appended and the reserve is exact.
 */
#include "jobcompiler/polyline_paths.h"

#include <algorithm>
#include <cstdlib>

namespace tessaroxa::jobcompiler {
namespace {

// Computed in 64 bits, so coordinates at opposite ends of the 32-bit range do not overflow.
std::int64_t Gap(std::int32_t a, std::int32_t b) { return std::llabs(std::int64_t{a} - b); }

bool InsideMargin(TPoint p, std::int32_t width, std::int32_t height) {
  return p.X >= 4 && p.X < width - 4 && p.Y >= 4 && p.Y < height - 4;
}

// A frame line runs along two sides of the drawing from its first point: at the third
// point outside the inner margin, its first two segments nearly span width and height
// and each runs nearly straight along an axis.
bool IsFrameLine(const TPoints& polyline, std::int32_t width, std::int32_t height) {
  if (polyline.size() < 5 || polyline.size() > 9) return false;
  int outside = 0;
  for (const TPoint p : polyline) {
    // Points inside the margin and the first two outside it are passed over; the test below runs
    // once, at the third point outside.
    if (InsideMargin(p, width, height) || ++outside < 3) continue;
    const TPoint p0 = polyline[0], p1 = polyline[1], p2 = polyline[2];
    const std::int64_t d1 = std::max(Gap(p0.X, p1.X), Gap(p0.Y, p1.Y));
    const std::int64_t d2 = std::max(Gap(p1.X, p2.X), Gap(p1.Y, p2.Y));
    // In a 100 x 80 drawing, d1 + d2 must exceed 164, as segments along two full sides of 99 and
    // 79 do (178), while each segment's other extent stays under 4.
    return std::int64_t{width} + height - 16 < d1 + d2 &&
           std::min(Gap(p0.X, p1.X), Gap(p0.Y, p1.Y)) < 4 &&
           std::min(Gap(p1.X, p2.X), Gap(p1.Y, p2.Y)) < 4;
  }
  // Fewer than three points outside the margin: not a frame line.
  return false;
}

std::size_t LinePoints(const TPoints& polyline) {
  std::size_t points = 0;
  for (std::size_t i = 1; i < polyline.size(); ++i) {
    const TPoint a = polyline[i - 1], b = polyline[i];
    // The segment (0,0) to (3,1) counts max(3, 1) + 1 = 4 pixels.
    points += static_cast<std::size_t>(std::max(Gap(a.X, b.X), Gap(a.Y, b.Y))) + 1;
  }
  return points;
}

bool InsideDrawing(const TPoints& polyline, std::int32_t width, std::int32_t height) {
  return std::all_of(polyline.begin(), polyline.end(),
                     [&](TPoint p) { return p.X >= 0 && p.Y >= 0 && p.X < width && p.Y < height; });
}

}  // namespace

void AppendLinePixels(TPoint a, TPoint b, const PointTransform& transform, TPoints& path) {
  const std::int64_t dx = std::int64_t{b.X} - a.X, dy = std::int64_t{b.Y} - a.Y;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = x_major ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minor = x_major ? std::llabs(dy) : std::llabs(dx);
  const int step_x = dx < 0 ? -1 : 1, step_y = dy < 0 ? -1 : 1;
  // Traced for (0,0) to (3,1): major 3, minor 1, error starts at -1, giving (0,0), (1,0), (2,1),
  // (3,1), so the end point is reached exactly.
  std::int64_t error = 2 * minor - major;
  TPoint p = a;
  for (std::int64_t i = 0; i <= major; ++i) {
    path.push_back(transform.Apply(p));
    if (error >= 0) {
      if (x_major) {
        p.Y += step_y;
      } else {
        p.X += step_x;
      }
      error -= 2 * major;
    }
    error += 2 * minor;
    if (x_major) {
      p.X += step_x;
    } else {
      p.Y += step_y;
    }
  }
}

PolylinePathsResult PolylinesToPaths(const T2DPoints& polylines, std::int32_t width,
                                     std::int32_t height, const PointTransform& transform,
                                     bool keep_frame_line, CompileProgress& progress,
                                     T2DPoints& paths) {
  // With keep_frame_line set, IsFrameLine is never called; otherwise only the first matching
  // polyline is dropped.
  bool frame_found = keep_frame_line;
  std::size_t total = 0;
  for (const TPoints& polyline : polylines) {
    // Progress advances before any skip, so each polyline counts one unit.
    if (!progress.Advance(1)) return PolylinePathsResult::kCancelled;
    if (polyline.size() < 2) continue;  // pen attributes and stray points
    if (!InsideDrawing(polyline, width, height)) return PolylinePathsResult::kOutsideDrawing;
    if (!frame_found && IsFrameLine(polyline, width, height)) {
      frame_found = true;
      continue;
    }
    total += LinePoints(polyline);
    // The limit is checked before the path is made. On any early return, paths keeps the paths
    // already appended.
    if (total > kMaxCuttingPathPoints) return PolylinePathsResult::kTooManyPoints;
    TPoints& path = paths.emplace_back();
    path.reserve(LinePoints(polyline));
    for (std::size_t i = 1; i < polyline.size(); ++i) {
      AppendLinePixels(polyline[i - 1], polyline[i], transform, path);
    }
  }
  return PolylinePathsResult::kMade;
}

}  // namespace tessaroxa::jobcompiler

/*
 * Turns a 1-bit picture or the polylines of a plotter drawing into one cutting job. TraceOutlines
 * and CompileCuttingPolylines check the settings and the 32-bit reach, build paths in the turned
 * and mirrored frame, and hand them to WritePaths. WritePaths swaps the axes when asked, joins
 * near ends, orders the paths with PathSequence and writes each one from the head's current
 * position through CuttingWriter. Endings without a job post eskJobFinished kNoJobCompiled through
 * Fail; a cancel or an empty picture posts nothing. Unless the result is kCompiled, text keeps
 * only what it held before.
 */
#include "jobcompiler/cutting_compiler.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "common/numeric.h"
#include "jobcompiler/cutting_order.h"
#include "jobcompiler/cutting_writer.h"
#include "jobcompiler/outline_trace.h"
#include "jobcompiler/polyline_paths.h"
#include "jobcompiler/qeltrace.h"

namespace tessaroxa::jobcompiler {
namespace {

// Room for the ramps of the travel moves beyond the picture.
constexpr std::int64_t kTravelMargin = 1024;

bool CuttingExtentsFit(std::int32_t width, std::int32_t height, const TJobSettings& job) {
  // Example: Steps 2, width 1000, height 800 gives a travel of 3024; with offset and start
  // magnitudes that sum to 600 on x and 0 on y, the reach is 3624, which is well within int32.
  const std::int64_t travel = std::int64_t{job.Steps} * std::max(width, height) + kTravelMargin;
  const std::int64_t reach = travel + std::max(Magnitude(job.OffsetX) + Magnitude(job.StartX),
                                               Magnitude(job.OffsetY) + Magnitude(job.StartY));
  return reach <= std::numeric_limits<std::int32_t>::max();
}

bool CuttingSettingsValid(const TJobSettings& job, const SpeedCodeDevice& device) {
  return job.Steps >= 1 && job.Rotate >= 0 && job.Rotate <= 3 && job.CuttingOrder >= 0 &&
         job.CuttingOrder < kCuttingOrderCount && SpeedCodeInputsValid(job, device);
}

CuttingCompileResult Fail(StatusSink& sink, CuttingCompileResult result) {
  sink.PostStatus(eskJobFinished, kNoJobCompiled);
  return result;
}

// Closed paths start at the point nearest the head when asked, end where they began,
// and run the way that leaves the head going on as it came.
bool ClosedPathForward(TPoints& path, TPoint c, const TJobSettings& job) {
  if (job.CuttingNearest) {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
      // The strict comparison keeps the first of several equally near points.
      if (TruncatedDistance(c, path[i]) < TruncatedDistance(c, path[nearest])) nearest = i;
    }
    // Nothing is rotated when the nearest point is already at either end of the path.
    if (nearest != 0 && nearest != path.size() - 1) {
      std::rotate(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(nearest), path.end());
    }
  }
  // Closes the path by repeating its first point when it does not end there; with Steps above 1,
  // that point is appended even when it already repeats.
  if (job.Steps > 1 || path.back() != path.front()) path.push_back(path.front());
  const TPoint p0 = path[0], p1 = path[1];
  const TPoint q0 = path[path.size() - 1], q1 = path[path.size() - 2];
  // a == b means the first step along y keeps the direction from the head to the start, and e == f
  // the same along x; the second set tests the end point and the point before it, which are the
  // start of the reversed path.
  const bool a = p0.Y >= c.Y, b = p1.Y >= p0.Y, e = p0.X >= c.X, f = p1.X >= p0.X;
  const bool a2 = q0.Y >= c.Y, b2 = q1.Y >= q0.Y, e2 = q0.X >= c.X, f2 = q1.X >= q0.X;
  // Forward when both axes carry on, reverse when the reversed path does; otherwise the axis
  // checked first (y without SwapAxis, x with it) decides, and forward wins the rest.
  if (a == b && e == f) return true;
  if (a2 == b2 && e2 == f2) return false;
  if (!job.SwapAxis) {
    if (a == b) return true;
    if (a2 == b2) return false;
    return e == f;
  }
  if (e == f) return true;
  if (e2 == f2) return false;
  return a == b;
}

// Writes one path from position c; answers the new position.
TPoint WritePath(TPoints path, TPoint c, const TJobSettings& job, CuttingWriter& writer,
                 std::string& text) {
  bool forward;
  if (IsClosedPath(path)) {
    forward = ClosedPathForward(path, c, job);
  } else {
    // An open path starts at its nearer end; at equal distances it stays forward.
    forward = TruncatedDistance(c, path.front()) <= TruncatedDistance(c, path.back());
  }
  if (!forward) std::reverse(path.begin(), path.end());
  for (std::size_t i = 0; i < path.size(); ++i) {
    // The flags mark the path's first and last points for the writer.
    writer.AddPoint(path[i], i == 0, i + 1 == path.size());
  }
  text += kLetterLaserOff;
  return path.back();
}

}  // namespace

CuttingCompileResult WritePaths(T2DPoints paths, TJobSettings& job, const SpeedCodeDevice& device,
                                CompileProgress& progress, StatusSink& sink, std::string& text) {
  if (paths.empty()) return Fail(sink, CuttingCompileResult::kNoPaths);
  if (!CuttingSettingsValid(job, device)) return Fail(sink, CuttingCompileResult::kInvalidSettings);
  const std::optional<std::string> speed_code = EncodeSpeed(job, device);
  if (!speed_code) return Fail(sink, CuttingCompileResult::kInvalidSettings);
  // Swapped before joining and ordering, so every later step and the head position use the swapped
  // frame.
  if (job.SwapAxis) {
    for (TPoints& path : paths) {
      for (TPoint& p : path) std::swap(p.X, p.Y);
    }
  }
  if (!JoinPaths(paths, job.CuttingJoinGap, device.SystemDPI,
                 [&progress] { return progress.Cancelled(); })) {
    // A cancel here comes before anything is added to text.
    return CuttingCompileResult::kCancelled;
  }
  // Marks where this job's text begins, so that a cancel or an exception removes only this job.
  const std::size_t kept = text.size();
  try {
    text += kCuttingJobStart;
    text += *speed_code;
    CuttingWriter writer(job, CuttingWriterSettingsFor(job), text);
    PathSequence sequence(std::move(paths), job.CuttingOrder, job.CuttingNearest);
    // The head starts at the negated offsets, with OffsetY as X; the end point below maps c.Y back
    // to EndX.
    TPoint c{-job.OffsetY, -job.OffsetX};
    while (!progress.Cancelled()) {
      std::optional<TPoints> path = sequence.Next(c);
      if (!path) break;
      // One-point paths are passed over and the head does not move.
      if (path->size() < 2) continue;
      c = WritePath(std::move(*path), c, job, writer, text);
    }
    if (progress.Cancelled()) {
      text.resize(kept);
      return CuttingCompileResult::kCancelled;
    }
    text += kJobEnd;
    if (job.HandLocate) {
      // Example: Steps 2, c.Y 30, StartX 5, OffsetX 0 gives EndX 65; EndY comes from c.X in the
      // same way.
      job.EndX =
          static_cast<std::int32_t>(std::int64_t{job.Steps} * c.Y + job.StartX + job.OffsetX);
      job.EndY =
          static_cast<std::int32_t>(std::int64_t{job.Steps} * c.X + job.StartY + job.OffsetY);
    }
  } catch (...) {
    text.resize(kept);  // shrinking never allocates
    // Rethrown after the trim, so that CompileJob's catch reports the compile as one without a
    // job.
    throw;
  }
  progress.Complete();
  return CuttingCompileResult::kCompiled;
}

CuttingCompileResult TraceOutlines(JobPicture picture, TJobSettings& job,
                                   const SpeedCodeDevice& device, CompileProgress& progress,
                                   StatusSink& sink, std::string& text) {
  // No report here; CompileJob's own check decides what is posted.
  if (!HasPixels(picture)) return CuttingCompileResult::kEmptyPicture;
  if (!CuttingSettingsValid(job, device) || !CuttingExtentsFit(picture.Width, picture.Height, job)) {
    return Fail(sink, CuttingCompileResult::kInvalidSettings);
  }
  const bool boundary_only = job.Style == kStyleCutOutlines;
  // Tracing counts each row once, and the boundary pass counts height minus 2 more; a height of
  // 100 gives 198. The max keeps pictures under 2 rows at no extra count.
  progress.Begin(picture.Height + (boundary_only ? std::max(picture.Height - 2, 0) : 0));
  if (boundary_only && !KeepBoundary(picture, progress)) return CuttingCompileResult::kCancelled;
  const PointTransform transform{picture.Width, picture.Height, job.Mirror, job.Rotate};
  T2DPoints paths;
  if (!TraceOutlinePaths(picture, transform, progress, paths)) {
    return CuttingCompileResult::kCancelled;
  }
  // The picture is dropped before the paths are written.
  picture = {};
  return WritePaths(std::move(paths), job, device, progress, sink, text);
}

CuttingCompileResult CompileCuttingPolylines(const T2DPoints& polylines, std::int32_t width,
                                             std::int32_t height, TJobSettings& job,
                                             const SpeedCodeDevice& device,
                                             CompileProgress& progress, StatusSink& sink,
                                             std::string& text) {
  // A drawing with no size ends like an empty picture, without a report.
  if (width < 1 || height < 1) return CuttingCompileResult::kEmptyPicture;
  if (!CuttingSettingsValid(job, device) || !CuttingExtentsFit(width, height, job)) {
    return Fail(sink, CuttingCompileResult::kInvalidSettings);
  }
  // Progress for polylines is counted one polyline at a time.
  progress.Begin(static_cast<std::int64_t>(polylines.size()));
  const PointTransform transform{width, height, job.Mirror, job.Rotate};
  T2DPoints paths;
  switch (
      PolylinesToPaths(polylines, width, height, transform, job.OutBoundsLine, progress, paths)) {
    case PolylinePathsResult::kMade:
      break;
    case PolylinePathsResult::kCancelled:
      return CuttingCompileResult::kCancelled;
    // Points outside the drawing are reported as invalid settings.
    case PolylinePathsResult::kOutsideDrawing:
      return Fail(sink, CuttingCompileResult::kInvalidSettings);
    case PolylinePathsResult::kTooManyPoints:
      return Fail(sink, CuttingCompileResult::kTooLarge);
  }
  return WritePaths(std::move(paths), job, device, progress, sink, text);
}

}  // namespace tessaroxa::jobcompiler

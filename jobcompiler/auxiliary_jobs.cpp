// The two jobs the library builds itself: the locate frame and the run-in pattern.
#include <atomic>
#include <optional>
#include <utility>

#include "common/numeric.h"
#include "jobcompiler/cutting_compiler.h"
#include "jobcompiler/job_queue.h"
#include "jobcompiler/locate_frame.h"
#include "jobcompiler/locate_offsets.h"
#include "jobcompiler/progress_report.h"
#include "jobcompiler/speed_code.h"

namespace tessaroxa::jobcompiler {
namespace {

// The frame is always traced at this speed; it replaces the job's own speed in the snapshot before
// writing.
constexpr double kLocateFrameSpeed = 30.48;  // mm/s

// Frame jobs report no progress.
class SilentSink : public StatusSink {
 public:
  // Discards every report and answers false, so compiling the frame sends nothing to the caller.
  bool PostStatus(TEngraverStatusKind, std::intptr_t) override { return false; }
};

SpeedCodeDevice DeviceOf(const TLibraryState& state) {
  return {state.MainboardModel, state.SystemDPI, state.CornerSpeedRatio};
}

}  // namespace

// Refuses while a compile runs or either sender is busy. Scales the frame by the step count and
// swaps the sides for Rotate 1 or 2, e.g. 100 x 50 at 4 steps gives 400 x 200, then 200 x 400
// turned. Rejects sides below 1 or above INT32_MAX. Writes the path as a cutting job, appends the
// move back to the start, and queues it as a raw command.
bool JobQueue::TraceLocateFrame(std::int32_t kind, std::int32_t width, std::int32_t height) {
  if (link_.CompileRunning() || link_.JobSenderBusy() || link_.CommandSenderBusy()) return false;
  TJobSettings snapshot;
  {
    std::lock_guard lock(lock_);
    snapshot = state_.Live;
    // With the head at 0,0 it is first sent to the origin, and the start point is read again from
    // the live settings under the same lock.
    if (state_.HeadPosition == TPoint{0, 0}) {
      MoveToOrigin(state_.Origin);
      snapshot.StartX = state_.Live.StartX;
      snapshot.StartY = state_.Live.StartY;
    }
  }
  const std::int64_t steps = snapshot.Steps;
  std::int64_t w = std::int64_t{width} * steps, h = std::int64_t{height} * steps;
  if (snapshot.Rotate == 1 || snapshot.Rotate == 2) std::swap(w, h);
  if (w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX) return false;
  // Raster jobs with a backlash amend start the frame that far to the left of 0.
  const std::int32_t x0 =
      snapshot.Style == kStyleRaster && state_.BacklashAmend > 0 ? -state_.BacklashAmend : 0;
  ApplyLocateMode(snapshot, state_.OriginMode, -h, -w);
  if (snapshot.SwapAxis) std::swap(snapshot.OffsetX, snapshot.OffsetY);

  std::optional<TPoints> path =
      LocateFramePath(kind, snapshot.Rotate, snapshot.Mirror, static_cast<std::int32_t>(w),
                      static_cast<std::int32_t>(h), x0);
  if (!path) return false;
  // The axis swap is applied to the points here, so the snapshot's SwapAxis is cleared below.
  if (snapshot.SwapAxis) {
    for (TPoint& p : *path) std::swap(p.X, p.Y);
  }
  // The path already holds the turn, mirror, axis swap and step scale, so the snapshot is set to
  // neutral values for writing it.
  snapshot.SwapAxis = false;
  snapshot.Mirror = false;
  snapshot.HandLocate = true;
  snapshot.Rotate = 0;
  snapshot.Steps = 1;
  snapshot.Speed = kLocateFrameSpeed;

  SilentSink silent;
  std::atomic<bool> never_cancelled{false};
  CompileProgress progress(silent, never_cancelled);
  std::string text;
  T2DPoints paths{std::move(*path)};
  if (WritePaths(std::move(paths), snapshot, DeviceOf(state_), progress, silent, text) !=
      CuttingCompileResult::kCompiled) {
    return false;
  }
  // The return move is start minus end, e.g. start 0 and end 500 give -500; it goes in just before
  // the kJoinEnd trailer, so the text must end with that trailer.
  const std::string back = EncodeMove(std::int64_t{snapshot.StartX} - snapshot.EndX,
                                      std::int64_t{snapshot.StartY} - snapshot.EndY);
  text.insert(text.size() - kJoinEnd.size(), back);
  {
    std::lock_guard lock(lock_);
    // The frame goes out as a raw command, and any stored compiled job text is dropped.
    state_.JobText.clear();
  }
  QueueCommand(CommandSlot::kRaw, text);
  return true;
}

// Builds the run-in raster text directly: it rounds count to whole strokes and alternates plus and
// minus moves of distance_mm along Y, or X when axes are swapped. For example, count 3.4 gives +Y,
// -Y, +Y. Negative values and more than kMaxRunInStrokes strokes are refused.
bool JobQueue::RunInPattern(double distance_mm, double count) {
  if (link_.CompileRunning() || link_.JobSenderBusy()) return false;
  TJobSettings snapshot;
  {
    std::lock_guard lock(lock_);
    snapshot = state_.Live;
  }
  snapshot.SendAfterCompile = true;
  const std::optional<std::string> speed = EncodeSpeed(snapshot, DeviceOf(state_));
  // Without a speed code for these settings and device, nothing is queued.
  if (!speed) return false;
  const std::int64_t steps = MmToSteps(distance_mm, state_.SystemDPI);
  const std::int64_t strokes = Round(count);
  if (steps < 0 || strokes < 0 || strokes > kMaxRunInStrokes) return false;
  const bool swap = snapshot.SwapAxis;
  std::string text = std::string(kRasterJobStart) + *speed + "G000G001";
  text += swap ? "BS0R" : "RS0B";
  text += 'E';
  const std::string distance = EncodeDistance(static_cast<std::uint64_t>(steps));
  for (std::int64_t i = 0; i < strokes; ++i) {
    text +=
        i % 2 == 0 ? (swap ? kLetterPlusX : kLetterPlusY) : (swap ? kLetterMinusX : kLetterMinusY);
    text += distance;
  }
  text += kJobEnd;
  // The lock stays held while the job text is stored and queued.
  std::lock_guard lock(lock_);
  state_.JobText = std::move(text);
  return QueueCompiledJob(snapshot);
}

}  // namespace tessaroxa::jobcompiler

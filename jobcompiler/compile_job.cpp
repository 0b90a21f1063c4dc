/*
 * Turns the library's live record into one compile and runs it. TakeCompileSnapshot copies the
 * live job, clears its one-compile settings, moves the picture out and places the job at its
 * reference point with PlaceJobAtOrigin. CompileJob then sends a plotter-file job through the file
 * store and THPGLGraphic, and a picture job to the raster compiler or to the outline tracer. A
 * JobFinishedWatch sits between the compilers and the sink, so that each ending without a job
 * reaches the sink as one eskNoJob with a reason, followed by one eskJobFinished.
 */
#include "jobcompiler/compile_job.h"

#include <utility>

#include "jobcompiler/cutting_compiler.h"
#include "jobcompiler/locate_offsets.h"

namespace tessaroxa::jobcompiler {
namespace {

// Passes reports on, but holds back the compilers' report of a compile without a job:
// the reason goes before it, and is known once the compiler has returned.
class JobFinishedWatch final : public StatusSink {
 public:
  explicit JobFinishedWatch(StatusSink& sink) : sink_(sink) {}
  // Every other report goes straight through; an eskJobFinished is only noted, its value dropped,
  // and answered as posted, so CompileJob can send the reason first.
  bool PostStatus(TEngraverStatusKind kind, std::intptr_t value) override {
    if (kind != eskJobFinished) return sink_.PostStatus(kind, value);
    held_ = true;
    return true;
  }
  bool Held() const { return held_; }

 private:
  StatusSink& sink_;
  bool held_ = false;
};

bool RasterCompiled(RasterCompileResult result) { return result == RasterCompileResult::kCompiled; }

bool CuttingCompiled(CuttingCompileResult result) {
  return result == CuttingCompileResult::kCompiled;
}

bool CompilePicture(CompileInput& input, CompileProgress& progress, StatusSink& sink,
                    std::string& text) {
  // An empty picture returns false without any report; CompileJob then posts njrNothingToDo for
  // it, since nothing was cancelled.
  if (!HasPixels(input.Picture)) return false;
  if (input.Job.Style == kStyleRaster) {
    return RasterCompiled(CompileRasterBitmap(std::move(input.Picture), input.Job, input.Device,
                                              progress, sink, text));
  }
  return CuttingCompiled(
      TraceOutlines(std::move(input.Picture), input.Job, input.Device.Speed, progress, sink, text));
}

bool CompilePlotterFile(CompileInput& input, CompileServices& services, CompileProgress& progress,
                        StatusSink& sink, std::string& text, TNoJobReason& reason) {
  const std::optional<std::string> file =
      services.Files.ReadAll(input.HpglFileName, kMaxPlotterFileBytes);
  // On a failed read or a cancel, the reason stays at the caller's njrPlotterFile; CompileJob
  // picks njrCancelled itself when the progress was cancelled.
  if (!file || progress.Cancelled()) return false;
  // The drawing is read at scale 1.0, and only then scaled by the job's own X and Y scale.
  THPGLGraphic graphic(input.Job.Style, 1.0, input.Device.Speed.SystemDPI);
  if (!graphic.LoadFromText(*file) || !graphic.ApplyJobScale(input.Job.ScaleX, input.Job.ScaleY) ||
      progress.Cancelled()) {
    return false;
  }
  if (input.Job.Style == kStyleRaster) {
    // Without a platform raster compiler, a raster plotter job fails with the reason
    // njrPlotterFile.
    return services.HpglRaster &&
           RasterCompiled(services.HpglRaster(std::move(graphic), input.Job, input.Device, progress,
                                              sink, text));
  }
  const CuttingCompileResult result =
      graphic.ToPaths(input.Job, input.Device.Speed, progress, sink, text);
  // Only kTooLarge gets its own reason; every other cutting failure keeps njrPlotterFile.
  if (result == CuttingCompileResult::kTooLarge) reason = njrTooLarge;
  return CuttingCompiled(result);
}

}  // namespace

void PlaceJobAtOrigin(TJobSettings& job, std::int32_t origin_mode, std::int32_t width,
                      std::int32_t height) {
  // Example: Steps 2, width 100, height 50 gives xext -100 and yext -200; with Rotate 1 and
  // SwapAxis false they are exchanged to xext -200, yext -100 before ApplyLocateMode.
  const std::int64_t s = job.Steps;
  std::int64_t xext = -s * height;
  std::int64_t yext = -s * width;
  if ((job.Rotate == 1 || job.Rotate == 2) != job.SwapAxis) std::swap(xext, yext);
  ApplyLocateMode(job, origin_mode, xext, yext);
}

CompileInput TakeCompileSnapshot(TLibraryState& state) {
  CompileInput input;
  input.Job = state.Live;
  // Cleared only after the copy, so the offset and the two flags reach this compile and no later
  // one.
  state.Live.OffsetX = state.Live.OffsetY = 0;
  state.Live.SendAfterCompile = false;
  state.Live.EngraveToFile = false;
  // Placed with the live picture's size before the picture moves out; for a plotter-file job this
  // is the size given for it.
  PlaceJobAtOrigin(input.Job, state.OriginMode, state.Picture.Width, state.Picture.Height);
  input.Picture = std::move(state.Picture);
  // Leaves the live record holding a defined empty picture after the move.
  state.Picture = {};
  input.HpglFileName = state.HpglFileName;
  input.OutputFileName = state.EgvOutputFileName;
  input.Device.Speed = {state.MainboardModel, state.SystemDPI, state.CornerSpeedRatio};
  input.Device.BacklashAmend = state.BacklashAmend;
  input.Device.AdjustTest = state.AdjustTest;
  input.OriginMode = state.OriginMode;
  return input;
}

bool CompileJob(CompileInput& input, CompileServices& services, CompileProgress& progress,
                StatusSink& sink, std::string& text) {
  JobFinishedWatch watch(sink);
  const bool plotter_file = input.Job.SourceKind == kSourceHpglFile;
  TNoJobReason reason = plotter_file ? njrPlotterFile : njrNothingToDo;
  bool compiled = false;
  try {
    compiled = plotter_file ? CompilePlotterFile(input, services, progress, watch, text, reason)
                            : CompilePicture(input, progress, watch, text);
  } catch (...) {
    // An exception from any compiler counts as a compile without a job and is reported below like
    // any other failure.
    compiled = false;  // the compilers leave the text as it was when they fail
  }
  // Whatever ended without a job is reported once, whether or not the compilers said so;
  // a cancelled picture compile is not (clearing the jobs reports the stop).
  if (!compiled && (watch.Held() || plotter_file || !progress.Cancelled())) {
    // The held eskJobFinished is never forwarded; this pair replaces it. Example: a plotter file
    // that cannot be read posts eskNoJob njrPlotterFile and then eskJobFinished kNoJobCompiled.
    sink.PostStatus(eskNoJob, progress.Cancelled() ? njrCancelled : reason);
    sink.PostStatus(eskJobFinished, kNoJobCompiled);
  }
  return compiled;
}

}  // namespace tessaroxa::jobcompiler

/*
 * Runs one compile on the compile thread and hands its result on. The snapshot is taken under the
 * queue lock and compiled without it; the finished text is then, again under the lock, either
 * stored as the job text and queued or written to a laser-path file.
 */
#include "jobcompiler/compile_worker.h"

#include <utility>

#include "jobcompiler/laser_path_jobs.h"

namespace tessaroxa::jobcompiler {

CompileWorker::CompileWorker(TLibraryState& state, JobQueue& queue, JobLink& link,
                             CompileControl& control, StatusSink& sink,
                             CompileWorkerServices services)
    : state_(state),
      queue_(queue),
      link_(link),
      control_(control),
      sink_(sink),
      services_(std::move(services)) {}

void CompileWorker::RunCompile() {
  try {
    // With no engraver open, the pending picture is dropped under the lock, so no later compile
    // takes it.
    if (!link_.EngraverOpen()) {
      sink_.PostStatus(eskDevice, 0);
      std::lock_guard lock(queue_.Lock());
      state_.Picture = {};
      return;
    }
    sink_.PostStatus(eskCompileStarted, 0);
    control_.ApplyThreadPriority();
    CompileInput input;
    {
      std::lock_guard lock(queue_.Lock());
      input = TakeCompileSnapshot(state_);
    }
    CompileServices compile{services_.Files, services_.HpglRaster};
    CompileProgress progress(sink_, control_.CancelFlag());
    std::string text;
    // Finish runs only when the text holds a job.
    if (CompileJob(input, compile, progress, sink_, text)) Finish(input, std::move(text));
  } catch (...) {
    // Nothing of a failed compile is kept; the thread stays ready for the next one.
  }
}

void CompileWorker::Finish(const CompileInput& input, std::string text) {
  std::lock_guard lock(queue_.Lock());
  // A cancel or shutdown that arrives after compiling is checked under the lock, and the job is
  // then dropped without a report.
  if (control_.CancelFlag().load() || link_.Terminating()) return;
  if (!input.Job.EngraveToFile) {
    state_.JobText = std::move(text);
    queue_.QueueCompiledJob(input.Job);
    return;
  }
  // The name serves one compile, whether or not the file could be written.
  state_.EgvOutputFileName.clear();
  if (WriteLaserPathFile(services_.Files, input.OutputFileName, text, input.Job) ==
      LaserPathWrite::kWritten) {
    file_report_.Post(sink_, input.OutputFileName);
  } else {
    sink_.PostStatus(eskNoJob, njrNotWritten);
    sink_.PostStatus(eskJobFinished, kNoJobCompiled);
  }
}

}  // namespace tessaroxa::jobcompiler

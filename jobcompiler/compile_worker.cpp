#include "jobcompiler/compile_worker.h"

#include <utility>

#include "jobcompiler/laser_path_jobs.h"

namespace tessaroxa::jobcompiler {

CompileWorker::CompileWorker(TLibraryState& state, JobQueue& queue, JobLink& link, StatusSink& sink,
                             CompileWorkerServices services)
    : state_(state), queue_(queue), link_(link), sink_(sink), services_(std::move(services)) {}

CompileWorker::~CompileWorker() { Shutdown(); }

void CompileWorker::Launch() {
  std::call_once(launched_, [this] { thread_ = std::thread([this] { ThreadMain(); }); });
}

void CompileWorker::Shutdown() {
  cancel_.store(true);
  {
    std::lock_guard lock(event_lock_);
    terminate_.store(true);
  }
  event_changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool CompileWorker::Running() {
  std::lock_guard lock(event_lock_);
  return event_;
}

bool CompileWorker::Start() {
  {
    std::lock_guard lock(event_lock_);
    if (event_ || terminate_.load()) return false;
    event_ = true;
  }
  event_changed_.notify_all();
  return true;
}

void CompileWorker::ResetEvent() {
  std::lock_guard queue_lock(queue_.Lock());
  std::lock_guard lock(event_lock_);
  event_ = false;
}

void CompileWorker::ThreadMain() {
  for (;;) {
    {
      std::unique_lock lock(event_lock_);
      event_changed_.wait(lock, [this] { return event_ || terminate_.load(); });
      if (terminate_.load()) return;
    }
    RunCompile();
  }
}

void CompileWorker::RunCompile() {
  cancel_.store(false);
  try {
    if (!link_.EngraverOpen()) {
      sink_.PostStatus(eskDevice, 0);
      std::lock_guard lock(queue_.Lock());
      state_.Picture = {};
    } else {
      sink_.PostStatus(eskCompileStarted, 0);
      CompileInput input;
      {
        std::lock_guard lock(queue_.Lock());
        if (services_.SetThreadPriority) services_.SetThreadPriority(state_.ThreadPriority);
        input = TakeCompileSnapshot(state_);
      }
      CompileServices compile{services_.Files, services_.HpglRaster};
      CompileProgress progress(sink_, cancel_);
      std::string text;
      if (CompileJob(input, compile, progress, sink_, text)) Finish(input, std::move(text));
    }
  } catch (...) {
    // Nothing of a failed compile is kept; the thread stays ready for the next one.
  }
  ResetEvent();
}

void CompileWorker::Finish(const CompileInput& input, std::string text) {
  std::lock_guard lock(queue_.Lock());
  if (cancel_.load() || terminate_.load()) return;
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
    sink_.PostStatus(eskJobFinished, kNoJobCompiled);
  }
}

}  // namespace tessaroxa::jobcompiler

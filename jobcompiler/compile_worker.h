// The compile thread: one per library, started on first use and ended before unload. It
// sleeps on its event; a compile runs exactly while the event is set. Each compile takes
// a snapshot of the live record under the queue lock, compiles without it, and then
// queues the job or writes it to a laser-path file.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "jobcompiler/compile_job.h"
#include "jobcompiler/file_written_report.h"
#include "jobcompiler/job_queue.h"

namespace tessaroxa::jobcompiler {

struct CompileWorkerServices {
  FileStore& Files;
  HpglRasterCompiler HpglRaster;
  // Gives the calling thread the priority setting 0-5 (idle ... highest).
  std::function<void(std::int32_t)> SetThreadPriority;
};

class CompileWorker {
 public:
  CompileWorker(TLibraryState& state, JobQueue& queue, JobLink& link, StatusSink& sink,
                CompileWorkerServices services);
  ~CompileWorker();
  CompileWorker(const CompileWorker&) = delete;
  CompileWorker& operator=(const CompileWorker&) = delete;

  // Starts the thread; later calls do nothing.
  void Launch();
  // Cancels a compile, tells the thread to end and waits for it.
  void Shutdown();

  // Called under the queue lock, so that checking and starting are one step for the
  // setting codes. Start sets the event; false when a compile runs already.
  bool Running();
  bool Start();
  void Cancel() { cancel_.store(true); }
  bool Terminating() const { return terminate_.load(); }

  // One compile, as the thread runs it once its event is set; ends by resetting the
  // event. Tests call it on their own thread.
  void RunCompile();

  const FileWrittenReport& FileReport() const { return file_report_; }

 private:
  void ThreadMain();
  void Finish(const CompileInput& input, std::string text);
  void ResetEvent();

  TLibraryState& state_;
  JobQueue& queue_;
  JobLink& link_;
  StatusSink& sink_;
  CompileWorkerServices services_;
  FileWrittenReport file_report_;

  std::mutex event_lock_;
  std::condition_variable event_changed_;
  bool event_ = false;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> terminate_{false};
  std::thread thread_;
  std::once_flag launched_;
};

}  // namespace tessaroxa::jobcompiler

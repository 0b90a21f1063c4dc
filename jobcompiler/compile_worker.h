// The work of the compile thread. The thread and its event belong to the engraver link;
// a compile runs exactly while the event is set. Each compile takes a snapshot of the
// live record under the queue lock, compiles without it, and then queues the job or
// writes it to a laser-path file.
#pragma once

#include <atomic>
#include <cstdint>

#include "jobcompiler/compile_job.h"
#include "jobcompiler/file_written_report.h"
#include "jobcompiler/job_queue.h"

namespace tessaroxa::jobcompiler {

// The compile thread as the parameter interface and the compile see it.
class CompileControl {
 public:
  virtual ~CompileControl() = default;
  // Sets the thread's event; false when a compile runs already.
  virtual bool StartCompile() = 0;
  virtual bool CompileRunning() = 0;
  // Set when the compile is to stop; cleared by the thread before each compile.
  virtual const std::atomic<bool>& CancelFlag() = 0;
  // Gives the calling thread the priority setting.
  virtual void ApplyThreadPriority() = 0;
};

struct CompileWorkerServices {
  FileStore& Files;
  HpglRasterCompiler HpglRaster;
};

class CompileWorker {
 public:
  CompileWorker(TLibraryState& state, JobQueue& queue, JobLink& link, CompileControl& control,
                StatusSink& sink, CompileWorkerServices services);

  // One compile, run by the compile thread each time its event is set.
  void RunCompile();

  const FileWrittenReport& FileReport() const { return file_report_; }

 private:
  void Finish(const CompileInput& input, std::string text);

  TLibraryState& state_;
  JobQueue& queue_;
  JobLink& link_;
  CompileControl& control_;
  StatusSink& sink_;
  CompileWorkerServices services_;
  FileWrittenReport file_report_;
};

}  // namespace tessaroxa::jobcompiler

// Progress reports: the compile percent is posted whenever its rounded value changes,
// the send percent whenever it grows (and always the first time for a job).
#pragma once

#include <atomic>
#include <cstdint>

#include "jobcompiler/status_report.h"

namespace tessaroxa::jobcompiler {

// Counts the work units of one compile and tells the compiler when to stop.
class CompileProgress {
 public:
  CompileProgress(StatusSink& sink, const std::atomic<bool>& cancel)
      : sink_(sink), cancel_(cancel) {}

  // Starts counting towards total units and posts eskCompilePercent 0.
  void Begin(std::int64_t total);
  // Adds units done; false once the compile is cancelled (nothing is counted then).
  bool Advance(std::int64_t amount);
  // Work of extra units that is done along with the next `over` units: each unit
  // advanced from now on counts its share of it as well.
  void Spread(std::int64_t extra, std::int64_t over);
  // Counts whatever is left, so that 100 is reached (unless cancelled).
  void Complete();
  bool Cancelled() const { return cancel_.load(std::memory_order_relaxed); }

  std::int64_t Total() const { return total_; }
  std::int64_t Done() const { return done_; }

 private:
  void PostPercent();

  StatusSink& sink_;
  const std::atomic<bool>& cancel_;
  std::int64_t total_ = 0;
  std::int64_t done_ = 0;
  std::int32_t last_percent_ = 0;
  std::int64_t spread_extra_ = 0;
  std::int64_t spread_over_ = 0;
  std::int64_t spread_done_ = 0;
};

// Passes on the send percent of one job when it exceeds the last one posted.
class SendProgressReport {
 public:
  // A new job: its first percent is posted whatever its value.
  void Restart() { posted_any_ = false; }
  void Post(StatusSink& sink, std::int32_t percent);

 private:
  bool posted_any_ = false;
  std::int32_t last_percent_ = 0;
};

}  // namespace tessaroxa::jobcompiler

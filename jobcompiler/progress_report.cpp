#include "jobcompiler/progress_report.h"

#include "common/numeric.h"

namespace tessaroxa::jobcompiler {

void CompileProgress::Begin(std::int64_t total) {
  total_ = total;
  done_ = 0;
  last_percent_ = 0;
  sink_.PostStatus(eskCompilePercent, 0);
}

bool CompileProgress::Advance(std::int64_t amount) {
  if (Cancelled()) return false;
  done_ += amount;
  PostPercent();
  return true;
}

void CompileProgress::Complete() {
  if (done_ < total_) Advance(total_ - done_);
}

void CompileProgress::PostPercent() {
  if (total_ <= 0) return;
  const auto percent = static_cast<std::int32_t>(
      Round(static_cast<double>(done_) * 100.0 / static_cast<double>(total_)));
  if (percent == last_percent_) return;
  last_percent_ = percent;
  sink_.PostStatus(eskCompilePercent, percent);
}

void SendProgressReport::Post(StatusSink& sink, std::int32_t percent) {
  if (posted_any_ && percent <= last_percent_) return;
  posted_any_ = true;
  last_percent_ = percent;
  sink.PostStatus(eskSendPercent, percent);
}

}  // namespace tessaroxa::jobcompiler

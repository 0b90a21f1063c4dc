/*
 * Counts the work units of a compile and posts its rounded percent only when that changes. Send
 * percents are posted only when they rise. Spread folds the units of extra work into later Advance
 * calls.
 */
#include "jobcompiler/progress_report.h"

#include <algorithm>

#include "common/numeric.h"

namespace tessaroxa::jobcompiler {

void CompileProgress::Begin(std::int64_t total) {
  total_ = total;
  done_ = 0;
  last_percent_ = 0;
  spread_extra_ = spread_over_ = spread_done_ = 0;
  // last_percent_ is already 0, so PostPercent will not post 0 again.
  sink_.PostStatus(eskCompilePercent, 0);
}

bool CompileProgress::Advance(std::int64_t amount) {
  if (Cancelled()) return false;
  done_ += amount;
  if (spread_over_ > 0) {
    // With extra 10 over 4, single-unit advances give shares 2, 5, 7, 10, adding 2, 3, 2, 3. The
    // differences sum to exactly extra, and the share stops growing once over is reached.
    const auto share = [&] {
      return spread_extra_ * std::min(spread_done_, spread_over_) / spread_over_;
    };
    const std::int64_t before = share();
    spread_done_ += amount;
    done_ += share() - before;
  }
  PostPercent();
  return true;
}

void CompileProgress::Spread(std::int64_t extra, std::int64_t over) {
  spread_extra_ = extra;
  spread_over_ = over;
  spread_done_ = 0;
}

void CompileProgress::Complete() {
  if (Cancelled() || done_ >= total_) return;
  done_ = total_;
  PostPercent();
}

void CompileProgress::PostPercent() {
  // A total of zero or less posts nothing and avoids dividing by zero.
  if (total_ <= 0) return;
  const auto percent = static_cast<std::int32_t>(
      Round(static_cast<double>(done_) * 100.0 / static_cast<double>(total_)));
  if (percent == last_percent_) return;
  last_percent_ = percent;
  sink_.PostStatus(eskCompilePercent, percent);
}

void SendProgressReport::Post(StatusSink& sink, std::int32_t percent) {
  // The first post of a job passes whatever its value; later ones must be larger.
  if (posted_any_ && percent <= last_percent_) return;
  posted_any_ = true;
  last_percent_ = percent;
  sink.PostStatus(eskSendPercent, percent);
}

}  // namespace tessaroxa::jobcompiler

#include "jobcompiler/stall_watch.h"

namespace tessaroxa::jobcompiler {

StallWatch::StallWatch(LinkClock& clock, LinkPrompt& prompt, const DialogTexts& texts,
                       const std::atomic<bool>& closing)
    : clock_(clock), prompt_(prompt), texts_(texts), closing_(closing) {}

void StallWatch::Touch() {
  std::lock_guard lock(lock_);
  progress_ms_ = clock_.NowMs();
}

void StallWatch::Arm() {
  std::lock_guard lock(lock_);
  progress_ms_ = clock_.NowMs();
  watching_ = true;
}

void StallWatch::MoveBack(std::uint64_t ms) {
  std::lock_guard lock(lock_);
  progress_ms_ = progress_ms_ > ms ? progress_ms_ - ms : 0;
}

bool StallWatch::ShowRetryBoxLocked(char16_t reason) {
  if (closing_) return false;
  box_open_ = true;
  const bool retry = prompt_.AskRetry(texts_.RetryCaption, texts_.RetryText + reason);
  box_open_ = false;
  return retry && !closing_;
}

bool StallWatch::AskRetry(char16_t reason) {
  if (box_open_) return true;
  std::lock_guard lock(lock_);
  const bool retry = ShowRetryBoxLocked(reason);
  progress_ms_ = clock_.NowMs();
  return retry;
}

StallCheck StallWatch::Check(bool senders_busy, bool held) {
  std::lock_guard lock(lock_);
  if (!senders_busy) {
    watching_ = false;
    return StallCheck::kIdle;
  }
  if (clock_.NowMs() - progress_ms_ <= kStallLimitMs || held || box_open_) {
    return StallCheck::kWatching;
  }
  const bool retry = ShowRetryBoxLocked(kRetryAfterStall);
  progress_ms_ = clock_.NowMs();
  if (retry) return StallCheck::kWatching;
  if (!closing_) watching_ = false;
  return StallCheck::kClearAll;
}

}  // namespace tessaroxa::jobcompiler

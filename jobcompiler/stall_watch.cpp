/*
 * Tracks the last progress time of a transfer and decides when the stall monitor shows the retry
 * box. Touch and Arm wait on box_closed_ while a box is open; Renew and MoveBack never wait.
 * AskRetry and Check mark the box open under the lock but release it before ShowRetryBox prompts.
 * The CloseMark guard then clears the mark, renews the progress time and wakes the waiting
 * senders, whether the prompt returns or throws.
 */
#include "jobcompiler/stall_watch.h"

namespace tessaroxa::jobcompiler {

StallWatch::StallWatch(LinkClock& clock, LinkPrompt& prompt, const DialogTexts& texts,
                       const std::atomic<bool>& closing)
    : clock_(clock), prompt_(prompt), texts_(texts), closing_(closing) {}

void StallWatch::Touch() {
  std::unique_lock lock(lock_);
  box_closed_.wait(lock, [this] { return !box_open_; });
  progress_ms_ = clock_.NowMs();
}

void StallWatch::Renew() {
  std::lock_guard lock(lock_);
  progress_ms_ = clock_.NowMs();
}

void StallWatch::Arm() {
  std::unique_lock lock(lock_);
  box_closed_.wait(lock, [this] { return !box_open_; });
  progress_ms_ = clock_.NowMs();
  watching_ = true;
}

void StallWatch::MoveBack(std::uint64_t ms) {
  std::lock_guard lock(lock_);
  // Clamps at 0, so a shift larger than the stored time cannot wrap the unsigned value round to a
  // time in the future.
  progress_ms_ = progress_ms_ > ms ? progress_ms_ - ms : 0;
}

bool StallWatch::ShowRetryBox(char16_t reason) {
  // Closes the mark however the box ends, or every sender would wait for ever.
  struct CloseMark {
    StallWatch& watch;
    ~CloseMark() {
      {
        std::lock_guard lock(watch.lock_);
        watch.box_open_ = false;
        watch.progress_ms_ = watch.clock_.NowMs();
      }
      watch.box_closed_.notify_all();
    }
  } close_mark{*this};
  const bool retry = prompt_.AskRetry(texts_.RetryCaption, texts_.RetryText + reason);
  return retry && !closing_;
}

bool StallWatch::AskRetry(char16_t reason) {
  {
    std::lock_guard lock(lock_);
    if (box_open_) return true;
    if (closing_) {
      progress_ms_ = clock_.NowMs();
      return false;
    }
    box_open_ = true;
  }
  return ShowRetryBox(reason);
}

StallCheck StallWatch::Check(bool senders_busy, bool held) {
  {
    std::lock_guard lock(lock_);
    if (!senders_busy) {
      watching_ = false;
      return StallCheck::kIdle;
    }
    if (clock_.NowMs() - progress_ms_ <= kStallLimitMs || held || box_open_) {
      return StallCheck::kWatching;
    }
    if (closing_) {
      progress_ms_ = clock_.NowMs();
      return StallCheck::kClearAll;
    }
    box_open_ = true;
  }
  // The box is shown outside the lock. On Retry the guard has already renewed the progress time,
  // so the next look starts a fresh 7999 ms.
  if (ShowRetryBox(kRetryAfterStall)) return StallCheck::kWatching;
  std::lock_guard lock(lock_);
  if (!closing_) watching_ = false;
  return StallCheck::kClearAll;
}

}  // namespace tessaroxa::jobcompiler

// The progress time of the running transfer and the retry box. The monitor lock guards
// the watch's state but is never held while the box is shown: a thread that serves
// windows (the host's, pausing or resuming a job) must never wait for an answer. The
// senders still wait while a box is open, as they touch the watch on every packet.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "jobcompiler/library_state.h"
#include "jobcompiler/usb_device.h"

namespace tessaroxa::jobcompiler {

// The last character of the retry text says what went wrong.
inline constexpr char16_t kRetryAfterFailedCall = u'0';
inline constexpr char16_t kRetryAfterStall = u'1';

inline constexpr std::uint64_t kStallLimitMs = 7999;  // more than this without progress

enum class StallCheck {
  kIdle,      // neither sender is busy: the watch stops
  kWatching,  // progress within the limit, or the box answered Retry
  kClearAll,  // the box answered Cancel (or the library closes): every job goes
};

class StallWatch {
 public:
  StallWatch(LinkClock& clock, LinkPrompt& prompt, const DialogTexts& texts,
             const std::atomic<bool>& closing);

  // A sender's touch: renews the progress time once no box is open.
  void Touch();
  // Renews the progress time at once, box or not: for the host's threads.
  void Renew();
  void Arm();  // a sender's touch that also starts watching
  bool Watching() const { return watching_; }
  void MoveBack(std::uint64_t ms);  // a failed read counts as time without progress
  bool RetryBoxOpen() const { return box_open_; }

  // Shows the retry box unless the library is closing; true for Retry. With a box
  // already open nothing more is shown and the answer is true: the open box decides.
  // The progress time is renewed afterwards.
  bool AskRetry(char16_t reason);

  // One look of the stall monitor: senders_busy when either sender is, held when the
  // job waits at its pause point.
  StallCheck Check(bool senders_busy, bool held);

 private:
  // Shows the box that the caller marked open under the lock, then closes the mark.
  bool ShowRetryBox(char16_t reason);

  LinkClock& clock_;
  LinkPrompt& prompt_;
  const DialogTexts& texts_;
  const std::atomic<bool>& closing_;
  std::mutex lock_;
  std::condition_variable box_closed_;
  std::uint64_t progress_ms_ = 0;
  std::atomic<bool> watching_{false};
  std::atomic<bool> box_open_{false};  // changed only under the lock
};

}  // namespace tessaroxa::jobcompiler

// The progress time of the running transfer and the retry box, guarded by the monitor
// lock. The lock is the innermost of the link: it is held while the box is shown, so a
// sender that touches the watch waits until the user has answered.
#pragma once

#include <atomic>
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

  void Touch();  // renews the progress time
  void Arm();    // renews it and starts watching
  bool Watching() const { return watching_; }
  void MoveBack(std::uint64_t ms);  // a failed read counts as time without progress
  bool RetryBoxOpen() const { return box_open_; }

  // Shows the retry box unless the library is closing or a box is open; true for Retry.
  // The progress time is renewed afterwards.
  bool AskRetry(char16_t reason);

  // One look of the stall monitor: senders_busy when either sender is, held when the
  // job waits at its pause point.
  StallCheck Check(bool senders_busy, bool held);

 private:
  bool ShowRetryBoxLocked(char16_t reason);

  LinkClock& clock_;
  LinkPrompt& prompt_;
  const DialogTexts& texts_;
  const std::atomic<bool>& closing_;
  std::mutex lock_;
  std::uint64_t progress_ms_ = 0;
  std::atomic<bool> watching_{false};
  std::atomic<bool> box_open_{false};
};

}  // namespace tessaroxa::jobcompiler

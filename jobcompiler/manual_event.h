// A manual-reset event: stays set until reset, and every waiter passes while it is set.
// The link's threads are busy exactly while their events are set, so the event is also
// the thread's busy flag.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tessaroxa::jobcompiler {

class ManualEvent {
 public:
  explicit ManualEvent(bool initially_set = false) : set_(initially_set) {}

  void Set() {
    {
      std::lock_guard lock(lock_);
      set_ = true;
    }
    changed_.notify_all();
  }
  void Reset() {
    std::lock_guard lock(lock_);
    set_ = false;
  }
  bool IsSet() const {
    std::lock_guard lock(lock_);
    return set_;
  }
  void Wait() {
    std::unique_lock lock(lock_);
    changed_.wait(lock, [this] { return set_; });
  }
  // True when the event was set within the time.
  bool WaitFor(std::uint32_t ms) {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return set_; });
  }

 private:
  mutable std::mutex lock_;
  std::condition_variable changed_;
  bool set_;
};

}  // namespace tessaroxa::jobcompiler

// The rest of what the engraver link's threads need from the platform, beside the
// bridge, the clock and the boxes of usb_device.h: plug-event registration, dismissing
// a box that is still open when the engraver comes back, and thread priorities. The
// Win32 shell passes the device library, message boxes and the system's priorities;
// tests pass fakes.
#pragma once

#include <cstdint>

#include "jobcompiler/status_report.h"
#include "jobcompiler/usb_device.h"

namespace tessaroxa::jobcompiler {

// Registers or withdraws the plug callback of the device library at one index.
class PlugNotifier {
 public:
  virtual ~PlugNotifier() = default;
  virtual void Register(std::int32_t index) = 0;
  virtual void Withdraw(std::int32_t index) = 0;
};

// The library's boxes, and what the link does to one that is still open when an
// engraver is opened: the retry box gets Retry or Cancel, the next-job question Cancel.
// Both do nothing when no such box is open.
class LinkBoxes : public LinkPrompt {
 public:
  virtual void AnswerOpenRetryBox(bool retry) = 0;
  virtual void CancelOpenNextJobQuestion() = 0;
};

// Thread priority levels 0-5: idle, lowest, below normal, normal, above normal, highest.
inline constexpr std::int32_t kPriorityNormal = 3;
inline constexpr std::int32_t kPriorityHighest = 5;

class ThreadPriorities {
 public:
  virtual ~ThreadPriorities() = default;
  virtual void SetCurrentThread(std::int32_t level) = 0;
  // Raises the process to high priority class; false when it already ran there (and
  // nothing is to be restored).
  virtual bool RaiseProcess() = 0;
  virtual void RestoreProcess() = 0;
};

struct LinkServices {
  Ch341Device& device;
  PlugNotifier& notifier;
  LinkClock& clock;
  LinkBoxes& boxes;
  ThreadPriorities& priorities;
  StatusSink& sink;
};

}  // namespace tessaroxa::jobcompiler

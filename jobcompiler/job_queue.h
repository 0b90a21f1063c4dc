// Compiled jobs waiting to run, the command slots, and where the head is believed to be.
// A job may run several times, a new job may be joined to the last queued one, and after
// a job the head returns to the origin (or the motors are released). The locate frame
// and the run-in pattern are jobs the library builds itself.
//
// Everything here runs under the queue lock. The link is reached through JobLink, so the
// queue is the same with the real senders and with the tests' fakes.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "jobcompiler/library_state.h"
#include "jobcompiler/qeltrace.h"
#include "jobcompiler/status_report.h"
#include "jobcompiler/usb_device.h"

namespace tessaroxa::jobcompiler {

// What the queue asks of the senders and of the compile thread.
class JobLink {
 public:
  virtual ~JobLink() = default;
  virtual bool EngraverOpen() = 0;
  virtual bool JobSenderBusy() = 0;  // sending a job or waiting for its end
  virtual bool CommandSenderBusy() = 0;
  virtual bool CompileRunning() = 0;
  virtual bool Terminating() = 0;
  // The job sender takes the text with its copy of the job's settings.
  virtual void StartJob(std::string text, const TJobSettings& job) = 0;
  // The idle command sender takes the text.
  virtual void SendCommand(std::string text) = 0;
  virtual void TogglePause() = 0;    // only acts while a job is being sent
  virtual void AbortTransfer() = 0;  // the job being sent ends; a paused one is released
  virtual void AbortCommand() = 0;
  virtual void CancelCompile() = 0;
};

struct QueueEntry {
  std::string text;  // without the start move, which depends on the head
  TJobSettings job;  // its EngraveCount is the number of runs still to start
};

// How the job sender saw the end of a job.
struct JobEnd {
  TJobSettings job;        // the sender's copy
  bool confirmed = false;  // the engraver reported the end (a report value above 0)
  bool aborted = false;
};

inline constexpr std::int32_t kHomeClearance = 352;  // steps added to a move from home
inline constexpr std::int32_t kCommandSlotCount = 6;
// A run-in pattern of more strokes than this is refused: it would run for days.
inline constexpr std::int64_t kMaxRunInStrokes = 100000;

// The head bookkeeping of a command handed to the command sender: exactly "IPP" puts the
// head and the target at home; any other command with the move suffix "S1PF" puts the
// head at the target.
void ApplyCommandToHead(std::string_view command, TLibraryState& state);

class JobQueue {
 public:
  JobQueue(TLibraryState& state, JobLink& link, LinkPrompt& prompt, StatusSink& sink);

  // The queue lock. It is recursive, as the operations call one another.
  std::recursive_mutex& Lock() { return lock_; }

  // Queues the state's job text with the compile's snapshot (or joins it to the last
  // entry); false when there is no job text.
  bool QueueCompiledJob(const TJobSettings& snapshot);
  bool StartNextJob();
  // Called by the job sender after each job, without the queue lock held.
  void JobEnded(const JobEnd& end);
  bool MoveToOrigin(TFPoint mm);
  bool ReturnToOrigin();
  void ClearJobs();
  void ClearAll();

  // Hands a command to the idle command sender with the head bookkeeping; false when
  // it is busy, or no engraver is open (eskDevice 0 is then posted).
  bool HandToCommandSender(const std::string& text);
  // Fills a command slot with its prefix and the text, handing it over at once when
  // the command sender is idle.
  void QueueCommand(CommandSlot slot, std::string_view text);
  // The command sender finished: the first filled slot goes out next.
  void CommandFinished();

  bool TraceLocateFrame(std::int32_t kind, std::int32_t width, std::int32_t height);
  bool RunInPattern(double distance_mm, double count);

  // The runs still to start of every queued job.
  std::int32_t RemainingRuns();
  bool AnyCommandQueued();
  std::deque<QueueEntry> Entries();

 private:
  void ClearJobsLocked();

  TLibraryState& state_;
  JobLink& link_;
  LinkPrompt& prompt_;
  StatusSink& sink_;
  std::recursive_mutex lock_;
  std::deque<QueueEntry> queue_;
  std::array<std::string, kCommandSlotCount> slots_;
};

}  // namespace tessaroxa::jobcompiler

// The bodies of the link's send threads and of the stall monitor.
#include <exception>
#include <utility>

#include "jobcompiler/engraver_link.h"
#include "jobcompiler/job_transfer.h"
#include "jobcompiler/usb_packet.h"

namespace tessaroxa::jobcompiler {
namespace {

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The high priority class that AntiDisturb gives the process for a transfer; it goes
// back to normal however the transfer ends, an exception included.
class ProcessPriorityRaise {
 public:
  explicit ProcessPriorityRaise(ThreadPriorities& priorities) : priorities_(priorities) {}
  ProcessPriorityRaise(const ProcessPriorityRaise&) = delete;
  ProcessPriorityRaise& operator=(const ProcessPriorityRaise&) = delete;
  ~ProcessPriorityRaise() { Restore(); }

  void Raise() { raised_ = priorities_.RaiseProcess(); }
  // Only a class that was raised here is set back.
  void Restore() {
    if (!raised_) return;
    raised_ = false;
    priorities_.RestoreProcess();
  }

 private:
  ThreadPriorities& priorities_;
  bool raised_ = false;
};

constexpr std::string_view kStopCommand = "I";
constexpr std::string_view kPauseCommand = "PN";

}  // namespace

void EngraverLink::StartJob(std::string text, const TJobSettings& job) {
  if (job_event_.IsSet() || text.empty() || terminating_) return;
  job_.text = std::move(text);
  job_.position = 1;
  job_settings_ = job;
  job_event_.Set();
}

void EngraverLink::SendCommand(std::string text) {
  if (command_event_.IsSet() || text.empty() || terminating_) return;
  command_.text = std::move(text);
  command_.position = 1;
  command_event_.Set();
}

void EngraverLink::TogglePause() {
  if (!sending_) return;
  paused_ = !paused_;
  // The host's thread presses pause and resume: it must not wait for an open box.
  watch_.Renew();
  services_.sink.PostStatus(eskPaused, paused_ ? 1 : 0);
}

void EngraverLink::AbortTransfer() {
  if (sending_ || paused_) stopped_job_ = true;
  job_.aborted = true;
  paused_ = false;
  pause_event_.Set();
}

void EngraverLink::AbortCommand() { command_.aborted = true; }

// The job sender.

void EngraverLink::RunJobSender() {
  // Each round resets the event before the loop looks at the flag again, so a Stop in
  // between is never missed.
  while (!terminating_) {
    job_event_.Wait();
    if (terminating_) return;
    try {
      SendOneJob();
    } catch (...) {
      try {
        EndFailedJob();
      } catch (const std::exception& error) {
        ReportFault(error.what());
      } catch (...) {
        ReportFault("the end of a failed job failed");
      }
      // Start afresh, as a new sender would: idle, nothing paused.
      paused_ = pause_in_effect_ = false;
      pause_event_.Set();
      job_event_.Reset();
    }
  }
}

// A job that an exception ended goes out like one whose end was never confirmed: the
// host hears of its end with 0, the queue ends it, and the head counts as home, so the
// next job starts from a known place.
void EngraverLink::EndFailedJob() {
  const bool ended = job_.Ended();
  streaming_ = sending_ = false;
  job_.text.clear();
  services_.priorities.SetCurrentThread(kPriorityNormal);
  if (!ended) {
    failed_ = true;
    if (!(closing_ && CommandSenderBusy())) services_.sink.PostStatus(eskJobFinished, 0);
  }
  const JobEnd end{job_settings_, false, job_.aborted.load()};
  paused_ = false;
  pause_in_effect_ = false;
  job_event_.Reset();
  queue_.JobEnded(end);
  job_.aborted = false;
}

void EngraverLink::PassPausePoint() {
  pause_in_effect_ = paused_.load();
  // Reset before looking at the flag: a resume that comes in between sets it again.
  pause_event_.Reset();
  if (paused_ && !job_.Ended() && !closing_) {
    // Resumed once the command sender has sent the resume; an abort or closing ends
    // the wait as well.
    while (!pause_event_.WaitFor(kMonitorIntervalMs)) {
      if (job_.Ended() || closing_) break;
    }
  }
  pause_event_.Set();
}

void EngraverLink::SendOneJob() {
  job_.aborted = false;
  const std::size_t length = job_.text.size();
  const TJobSettings job = job_settings_;
  std::uint64_t start_ms = 0;
  ProcessPriorityRaise raise(services_.priorities);
  if (length > 0) {
    watch_.Arm();
    monitor_event_.Set();
    packets_.ResetResentPackets();
    failed_ = false;
    sending_ = true;
    streaming_ = true;
    start_ms = services_.clock.NowMs();
    ApplyThreadPriority();
    bool anti_disturb = false;
    {
      std::lock_guard lock(queue_.Lock());
      anti_disturb = state_.AntiDisturb;
    }
    if (anti_disturb) raise.Raise();
  }
  const PausePoint pause_point = [this] { PassPausePoint(); };
  SendJobPackets(packets_, job_, services_.sink, pause_point, closing_);

  job_.text.clear();
  job_.text.shrink_to_fit();
  streaming_ = false;
  raise.Restore();
  services_.priorities.SetCurrentThread(kPriorityNormal);
  const JobEndWait wait =
      WaitForJobEnd(packets_, watch_, services_.clock, job_, services_.sink, pause_point, closing_);
  sending_ = false;

  std::int32_t value = 0;
  if (!job_.Ended() && length > 0) {
    const std::uint64_t elapsed = services_.clock.NowMs() - start_ms;
    value = JobEndValue(wait, static_cast<std::int64_t>(elapsed / 1000), packets_.ResentPackets(),
                        static_cast<std::int64_t>(length));
    failed_ = value == 0;
    if (!(closing_ && CommandSenderBusy())) services_.sink.PostStatus(eskJobFinished, value);
  }
  const JobEnd end{job, value > 0, job_.aborted.load()};
  // Before the sender shows as idle: whoever sees it idle must not see a pause held.
  paused_ = false;
  pause_in_effect_ = false;
  job_event_.Reset();
  queue_.JobEnded(end);
  job_.aborted = false;
}

// The command sender.

void EngraverLink::RunCommandSender() {
  services_.priorities.SetCurrentThread(kPriorityHighest);
  while (!terminating_) {
    command_event_.Wait();
    if (terminating_) return;
    try {
      SendOneCommand();
    } catch (...) {
      // End the command as a sent one would, so the commands queued behind it still go.
      try {
        std::lock_guard lock(queue_.Lock());
        command_.text.clear();
        command_event_.Reset();
        queue_.CommandFinished();
      } catch (...) {
        command_event_.Reset();
      }
    }
  }
}

// A bare stop goes out only while a job is sent or paused, a bare pause only while one
// is sent; anything longer always goes.
bool EngraverLink::CommandMayGo(const std::string& text, bool stopped_job) {
  if (text.size() > 2) return true;
  if (text[0] == 'I') return stopped_job || sending_ || paused_;
  if (text[0] == 'P') return sending_.load();
  return true;
}

void EngraverLink::SendOneCommand() {
  command_.aborted = false;
  // The first command after an abort is the stop that came with it, if any.
  const bool stopped_job = stopped_job_.exchange(false);
  const std::string text = command_.text;
  if (!text.empty()) {
    watch_.Arm();
    monitor_event_.Set();
  }
  if (!text.empty() && CommandMayGo(text, stopped_job)) {
    if (text != kPauseCommand) {
      // Let a pause that was asked for take hold first, so the command does not slip
      // in before it.
      for (std::int32_t i = 0; i < kMaxPauseReachedPolls && paused_ && !pause_in_effect_ &&
                               sending_ && !command_.Ended() && !closing_;
           ++i) {
        services_.clock.SleepMs(kPauseReachedPollMs);
      }
    }
    {
      std::lock_guard lock(packets_.Lock());
      while (command_.Remaining() && !command_.Ended() && !closing_) {
        packets_.SendPacket(command_);
      }
    }
    if (!command_.Remaining() || closing_) {
      if (text[0] == 'I') {
        if (text == kStopCommand) {
          services_.sink.PostStatus(eskStopped, 0);
          if (closing_) services_.clock.SleepMs(kStopWhileClosingMs);
        } else if (text.size() > 3 && !EndsWith(text, kJoinEnd)) {
          WaitForCommandEnd();
        }
      }
      if (text == kPauseCommand && !paused_) pause_event_.Set();
    }
  }
  std::lock_guard lock(queue_.Lock());
  command_.text.clear();
  command_event_.Reset();
  queue_.CommandFinished();
}

// A head move runs until the engraver clears its job-running bit.
void EngraverLink::WaitForCommandEnd() {
  bool touch = true;
  for (std::int64_t polls = 0; polls < kMaxCommandPolls && !command_.Ended(); ++polls) {
    services_.clock.SleepMs(kCommandPollMs);
    std::lock_guard lock(packets_.Lock());
    if (touch) watch_.Touch();
    if (closing_ || command_.Ended()) return;
    std::uint32_t status = 0;
    if (!packets_.ReadStatus(status)) {
      watch_.MoveBack(kFailedReadPenaltyMs);
      return;
    }
    if ((status & kStatusJobRunning) == 0) return;
  }
}

// The stall monitor.

void EngraverLink::RunMonitor() {
  while (!terminating_) {
    monitor_event_.Wait();
    if (terminating_) return;
    // While closing the senders end at once; a short wait keeps the loop from spinning.
    if (stop_.WaitFor(closing_ ? kCommandPollMs : kMonitorIntervalMs)) return;
    const bool busy = JobSenderBusy() || CommandSenderBusy();
    const StallCheck check = watch_.Check(busy, pause_in_effect_ && paused_);
    if (check == StallCheck::kIdle) {
      monitor_event_.Reset();
      // A sender that started meanwhile armed the watch before the reset.
      if (JobSenderBusy() || CommandSenderBusy()) monitor_event_.Set();
    } else if (check == StallCheck::kClearAll) {
      if (!terminating_ && !closing_) monitor_event_.Reset();
      queue_.ClearAll();
    }
  }
}

}  // namespace tessaroxa::jobcompiler

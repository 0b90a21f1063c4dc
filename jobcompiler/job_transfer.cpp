/*
 * Streams a job's packets while posting send progress, then polls the engraver's status until its
 * job-running bit clears, and turns that wait into the job-finished value. Both loops call the
 * pause point each round and hold the link lock only around link access, so a pause, an ended
 * transfer or closing is noticed between packets and between polls.
 */
#include "jobcompiler/job_transfer.h"

#include "common/numeric.h"
#include "jobcompiler/progress_report.h"

namespace tessaroxa::jobcompiler {

std::int32_t SentPercent(std::size_t position, std::size_t length) {
  if (length == 0) return 100;
  // This is (position - 1) as a rounded share of length: position 1 of 200 gives 0, and position
  // 101 of 200 gives 50.
  const double sent = static_cast<double>(position) * 100.0 - 100.0;
  return static_cast<std::int32_t>(Round(sent / static_cast<double>(length)));
}

void SendJobPackets(PacketLink& link, TransferState& transfer, StatusSink& sink,
                    const PausePoint& pause_point, const std::atomic<bool>& closing) {
  SendProgressReport report;
  while (!transfer.Ended() && transfer.Remaining()) {
    report.Post(sink, SentPercent(transfer.position, transfer.text.size()));
    if (pause_point) pause_point();
    std::lock_guard lock(link.Lock());
    if (transfer.Ended() || closing) {
      if (closing) transfer.aborted = true;
      break;
    }
    link.SendPacket(transfer);
  }
}

JobEndWait WaitForJobEnd(PacketLink& link, StallWatch& watch, LinkClock& clock,
                         TransferState& transfer, StatusSink& sink, const PausePoint& pause_point,
                         const std::atomic<bool>& closing) {
  JobEndWait wait;
  bool touch = true;
  while (wait.polls < kMaxEndPolls && !transfer.Ended()) {
    clock.SleepMs(kEndPollMs);
    ++wait.polls;
    if (pause_point) pause_point();
    {
      std::lock_guard lock(link.Lock());
      // The watch is touched on the first poll and after each successful read; a failed read moves
      // it back 1500 ms instead.
      if (touch) watch.Touch();
      if (closing) break;
      if (transfer.Ended()) break;
      std::uint32_t status = 0;
      wait.last_read_ok = link.ReadStatus(status);
      touch = wait.last_read_ok;
      if (!wait.last_read_ok) {
        watch.MoveBack(kFailedReadPenaltyMs);
      } else if ((status & kStatusJobRunning) == 0) {
        wait.ended = true;
        break;
      }
    }
    if (wait.polls % kPollsPerWaitingReport == 0) {
      sink.PostStatus(eskJobFinished, JobWaitingValue(wait.polls));
    }
  }
  return wait;
}

std::int32_t JobEndValue(const JobEndWait& wait, std::int64_t seconds, std::int64_t resent,
                         std::int64_t length) {
  // An end seen only on poll 24001, or a wait broken by closing (which never sets ended), gives 0.
  if (!wait.last_read_ok || !wait.ended || wait.polls > kEndPollsInTime) return 0;
  return JobFinishedValue(seconds, resent, length);
}

}  // namespace tessaroxa::jobcompiler

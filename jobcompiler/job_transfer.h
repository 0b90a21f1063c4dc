// The job sender's protocol, without its thread: stream the packets of a job with its
// progress reports, then poll until the engraver reports the job's end, and the value
// that reports it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "jobcompiler/packet_link.h"
#include "jobcompiler/status_report.h"

namespace tessaroxa::jobcompiler {

inline constexpr std::uint32_t kEndPollMs = 50;
inline constexpr std::int64_t kMaxEndPolls = 24001;
inline constexpr std::int64_t kEndPollsInTime = 24000;
inline constexpr std::int64_t kPollsPerWaitingReport = 100;
inline constexpr std::uint64_t kFailedReadPenaltyMs = 1500;

// Where the job sender stops while the job is paused; it returns when resumed.
using PausePoint = std::function<void()>;

// The percentage of the text sent before the packet at position (1-based).
std::int32_t SentPercent(std::size_t position, std::size_t length);

// Sends the transfer's packets while it has any, posting eskSendPercent each time the
// percentage grows. Each packet is sent under the packet lock, unless the thread ended
// or the library closes.
void SendJobPackets(PacketLink& link, TransferState& transfer, StatusSink& sink,
                    const PausePoint& pause_point, const std::atomic<bool>& closing);

struct JobEndWait {
  std::int64_t polls = 0;
  bool last_read_ok = false;
  bool ended = false;  // the job-running bit went clear
};

// Polls every 50 ms, at most 24001 times, until the job-running bit is clear, posting
// eskJobFinished with -(polls / 100) after every 100 polls.
JobEndWait WaitForJobEnd(PacketLink& link, StallWatch& watch, LinkClock& clock,
                         TransferState& transfer, StatusSink& sink, const PausePoint& pause_point,
                         const std::atomic<bool>& closing);

// The eskJobFinished value of a job that was streamed whole: 0 unless the last read
// succeeded and the end came within 24000 polls.
std::int32_t JobEndValue(const JobEndWait& wait, std::int64_t seconds, std::int64_t resent,
                         std::int64_t length);

}  // namespace tessaroxa::jobcompiler

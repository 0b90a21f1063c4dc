// Reports of the job compiler to the program that drives it. Each report is one
// WM_ENGRAVER_STATUS message posted to the host window: WParam the kind, LParam the
// value. The compilers, and later the USB link, post through a StatusSink so that they
// stay free of the platform; the Win32 sink is a thin adapter.
#pragma once

#include <cstdint>

namespace tessaroxa::jobcompiler {

// WM_USER + 102.
inline constexpr unsigned int WM_ENGRAVER_STATUS = 0x0400 + 102;

enum TEngraverStatusKind : std::int32_t {
  eskDevice = 0,          // 1 engraver present, 0 absent
  eskReady = 1,           // 1: the engraver takes jobs
  eskSendPercent = 2,     // share of the running job's bytes sent, 0-100
  eskStopped = 3,         // 0: the stop command went out
  eskPaused = 4,          // 1 paused, 0 resumed
  eskJobFinished = 5,     // see JobFinishedValue
  eskCompileStarted = 6,  // 0
  eskCompilePercent = 7,  // 0-100
  eskFileWritten = 8,     // address of the UTF-16 name of the laser-path file written
  eskNoJob = 9,           // a TNoJobReason: why a compile or a laser-path file gave no job
};

// Why no job came. A compile that ends without a job posts eskNoJob with its reason and
// then, as hosts that know only the older reports expect, eskJobFinished with
// kNoJobCompiled; a refused laser-path file posts eskNoJob alone. A host that knows
// eskNoJob says why, and does not take the eskJobFinished that follows for a job's end.
enum TNoJobReason : std::int32_t {
  njrCancelled = 0,      // the compile was stopped: there is nothing to say
  njrNothingToDo = 1,    // a job picture with nothing to burn, or settings it cannot take
  njrPlotterFile = 2,    // a plotter file that is unreadable or gives no drawing or no job
  njrTooLarge = 3,       // more than a job may hold
  njrLaserPathFile = 4,  // a laser-path file that cannot be read or holds no job
  njrNotWritten = 5,     // the laser-path file to compile into could not be written
};

class StatusSink {
 public:
  virtual ~StatusSink() = default;
  // Posts one report; true when it was posted. Nothing is posted without a receiver.
  virtual bool PostStatus(TEngraverStatusKind kind, std::intptr_t value) = 0;
};

// The value of eskJobFinished after a compile that produced no job. A one-second job
// reports the same value; the receiver cannot tell them apart.
inline constexpr std::intptr_t kNoJobCompiled = 1;

// The eskJobFinished value of a job whose end the engraver confirmed: bits 0-19 the
// duration in whole seconds (10 less when above 50, at least 1), bits 20-30 the packet
// error rate in hundredths of a percent of the packets, trunc(resent * 300000 / bytes),
// 100 when that is 0 but packets were resent; only its low 12 bits are kept. Bit 31
// stays clear, since negative values mean the job is still running: kept rates of 2048
// or more become 2047, and the duration is capped at 2^20 - 1.
std::int32_t JobFinishedValue(std::int64_t seconds, std::int64_t resent_packets,
                              std::int64_t job_bytes);

// The eskJobFinished value while the sender waits for the end of a job: -1 after 100
// polls, -2 after 200, and so on.
std::int32_t JobWaitingValue(std::int64_t polls);

// An engraver opened (eskDevice 1, then eskReady 1) or none open (eskDevice 0).
void ReportDevicePresence(StatusSink& sink, bool open);

}  // namespace tessaroxa::jobcompiler

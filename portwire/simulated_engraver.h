// The engraver that the stand-in device library simulates: it checks every packet
// (leading zero byte, CRC-8), collects the good ones, executes what it received and
// answers status words the way the USB link expects:
//   0xCE00  idle or working (job-running bit 0x0200 set)
//   0xEE00  busy, while held busy
//   0xCF00  once after a bad packet (the link sends it again)
//   0xEC00  once after it executed a complete text (job-running bit clear)
//   0xEF00  on the first read after a power cycle
// It runs what it receives through the engraver model of the job compiler, which keeps
// where the head went: its position in steps from home and the segments it passed with
// the laser on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jobcompiler/engraver_model.h"

namespace tessaroxa::portwire {

inline constexpr std::uint32_t kStatusIdle = 0xCE00;
inline constexpr std::uint32_t kStatusBusy = 0xEE00;
inline constexpr std::uint32_t kStatusBadPacket = 0xCF00;
inline constexpr std::uint32_t kStatusTextDone = 0xEC00;
inline constexpr std::uint32_t kStatusPowerCycled = 0xEF00;

using jobcompiler::HeadPoint;
using jobcompiler::LaserSegment;

class SimulatedEngraver {
 public:
  // Takes one packet; false (nothing taken) when it is not 32 bytes.
  bool Write(const std::uint8_t* data, std::uint32_t length);
  std::uint32_t ReadStatus();

  void PowerCycle();
  // A reset of the bridge drops the words latched for the next read, except the
  // power-cycle word: the link resets before it reads the engraver's signature.
  void ResetBridge() { acknowledge_ = done_ = bad_packet_ = false; }
  void HoldBusy(std::uint32_t polls) { busy_polls_ = polls; }

  // The characters of every good packet, in order, filler included.
  const std::string& Received() const { return received_; }
  std::uint32_t BadPackets() const { return bad_packets_; }
  bool Paused() const { return paused_; }
  HeadPoint Head() const { return model_.Head(); }
  const std::vector<LaserSegment>& Segments() const { return model_.Segments(); }

 private:
  // What the characters taken since the last complete text are.
  enum class Pending { kNothing, kOpening, kJob, kCommand };

  void TakeText(const std::string& text);
  void RunPending();

  std::string received_;
  std::string pending_;  // an opening, a job or a command, until it is complete
  Pending pending_kind_ = Pending::kNothing;
  std::size_t job_end_searched_ = 0;
  bool paused_ = false;
  bool acknowledge_ = false;  // a good packet came since the last read
  bool done_ = false;         // a complete text was executed since the last read
  bool bad_packet_ = false;
  bool power_cycled_ = false;
  std::uint32_t busy_polls_ = 0;
  std::uint32_t bad_packets_ = 0;
  jobcompiler::EngraverModel model_;
};

}  // namespace tessaroxa::portwire

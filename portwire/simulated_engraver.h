// The engraver that the stand-in device library simulates: it checks every packet
// (leading zero byte, CRC-8), collects the good ones, executes what it received and
// answers status words the way the USB link expects:
//   0xCE00  idle or working (job-running bit 0x0200 set)
//   0xEE00  busy, while held busy
//   0xCF00  once after a bad packet (the link sends it again)
//   0xEC00  once after it executed a complete text (job-running bit clear)
//   0xEF00  on the first read after a power cycle
// It keeps where the head went: its position in steps from home and the segments it
// passed with the laser on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessaroxa::portwire {

inline constexpr std::uint32_t kStatusIdle = 0xCE00;
inline constexpr std::uint32_t kStatusBusy = 0xEE00;
inline constexpr std::uint32_t kStatusBadPacket = 0xCF00;
inline constexpr std::uint32_t kStatusTextDone = 0xEC00;
inline constexpr std::uint32_t kStatusPowerCycled = 0xEF00;

struct HeadPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend bool operator==(const HeadPoint&, const HeadPoint&) = default;
};

struct LaserSegment {
  HeadPoint from;
  HeadPoint to;
};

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
  HeadPoint Head() const { return head_; }
  const std::vector<LaserSegment>& Segments() const { return segments_; }

 private:
  void TakeText(const std::string& text);
  void ExecuteCommand(const std::string& text);
  void ExecuteJob(const std::string& text);
  void RunJob(const std::string& text);
  void MoveTo(HeadPoint to);

  std::string received_;
  std::string job_;  // the open job, until its "FNSE"
  bool job_open_ = false;
  bool paused_ = false;
  bool acknowledge_ = false;  // a good packet came since the last read
  bool done_ = false;         // a complete text was executed since the last read
  bool bad_packet_ = false;
  bool power_cycled_ = false;
  std::uint32_t busy_polls_ = 0;
  std::uint32_t bad_packets_ = 0;
  HeadPoint head_;
  bool laser_ = false;
  std::vector<LaserSegment> segments_;
};

}  // namespace tessaroxa::portwire

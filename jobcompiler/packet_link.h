// One packet exchange with the engraver: write the packet, then poll the status until
// the engraver takes it, backing off while it is busy. Failed calls reset the bridge and
// are retried; every third failure asks the user.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "jobcompiler/stall_watch.h"
#include "jobcompiler/usb_device.h"
#include "jobcompiler/usb_packet.h"

namespace tessaroxa::jobcompiler {

// The transfer of one send thread: its text and the position (1-based) of the next
// character to send.
struct TransferState {
  std::string text;
  std::size_t position = 1;
  std::atomic<bool> aborted{false};
  std::atomic<bool> terminating{false};

  bool Ended() const { return aborted || terminating; }
  bool Remaining() const { return position <= text.size(); }
};

inline constexpr std::uint32_t kPacketGivenUp = 0x100;

inline constexpr std::uint32_t kWriteSettleMs = 2;
inline constexpr std::uint32_t kBusyBackOffMs = 5;      // times the back-off factor
inline constexpr std::uint32_t kMaxBackOffFactor = 10;  // once 1024 bytes are out
inline constexpr std::size_t kBackOffGrowsAfter = 1024;
inline constexpr std::uint32_t kFailedCallPauseMs = 20;

class PacketLink {
 public:
  PacketLink(Ch341Device& device, LinkClock& clock, StallWatch& watch,
             const std::atomic<bool>& closing);

  void SetDeviceIndex(std::int32_t index) { index_ = index; }
  std::int32_t DeviceIndex() const { return index_; }

  // One packet exchange at a time; the job sender takes it per packet, the command
  // sender for a whole command.
  std::mutex& Lock() { return lock_; }

  // Sends the packet at the transfer's position; the caller holds Lock(). Returns 0, or
  // kPacketGivenUp when the thread ended or the user cancelled after failed calls. The
  // position moves on by 30 unless the engraver asked for the packet again.
  std::uint32_t SendPacket(TransferState& transfer);

  // Reads the status word; a failed read resets the bridge.
  bool ReadStatus(std::uint32_t& status);

  std::int64_t ResentPackets() const { return resent_; }
  void ResetResentPackets() { resent_ = 0; }

 private:
  bool Write(const Packet& packet);
  void ResetBridge();
  // After a failed call: false when the packet is to be given up.
  bool RetryAfterFailure(TransferState& transfer, int& failures);

  Ch341Device& device_;
  LinkClock& clock_;
  StallWatch& watch_;
  const std::atomic<bool>& closing_;
  std::mutex lock_;
  std::atomic<std::int32_t> index_{-1};
  std::atomic<std::int64_t> resent_{0};
};

}  // namespace tessaroxa::jobcompiler

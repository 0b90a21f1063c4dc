/*
 * Sends one packet of the transfer's text through the bridge device and polls the device status
 * before moving on. Write and ReadStatus reset and reinitialise the bridge after every failed
 * call. RetryAfterFailure pauses, counts failures and, on every third one, asks through the stall
 * watch whether to continue. A clean status advances the position by one packet's text; an error
 * status counts a resend and leaves the position, so the same text goes out on the next call.
 */
#include "jobcompiler/packet_link.h"

#include <algorithm>

namespace tessaroxa::jobcompiler {

PacketLink::PacketLink(Ch341Device& device, LinkClock& clock, StallWatch& watch,
                       const std::atomic<bool>& closing)
    : device_(device), clock_(clock), watch_(watch), closing_(closing) {}

void PacketLink::ResetBridge() {
  if (device_.ResetDevice(index_)) device_.InitParallel(index_);
}

bool PacketLink::Write(const Packet& packet) {
  std::uint32_t length = kPacketSize;
  // A write only counts when the device reports the whole kPacketSize bytes written.
  if (device_.EppWriteData(index_, packet.data(), length) && length == kPacketSize) return true;
  ResetBridge();
  return false;
}

bool PacketLink::ReadStatus(std::uint32_t& status) {
  if (device_.GetInput(index_, status)) return true;
  ResetBridge();
  return false;
}

bool PacketLink::RetryAfterFailure(TransferState& transfer, int& failures) {
  if (transfer.Ended()) return false;
  clock_.SleepMs(kFailedCallPauseMs);
  ++failures;
  // Asks on failures 3, 6, 9 and so on, unless a retry box is already open; a refusal marks the
  // transfer aborted.
  if (failures % 3 == 0 && !transfer.Ended() && !watch_.RetryBoxOpen()) {
    if (!watch_.AskRetry(kRetryAfterFailedCall)) transfer.aborted = true;
  }
  return !transfer.Ended();
}

std::uint32_t PacketLink::SendPacket(TransferState& transfer) {
  const Packet packet = BuildPacket(transfer.text, transfer.position);
  int failures = 0;
  for (;;) {
    watch_.Touch();
    if (Write(packet)) break;
    if (!RetryAfterFailure(transfer, failures)) return kPacketGivenUp;
  }
  clock_.SleepMs(kWriteSettleMs);

  std::uint32_t factor = 1;
  std::uint32_t status = 0;
  for (;;) {
    watch_.Touch();
    if (closing_) transfer.aborted = true;
    if (transfer.Ended()) return kPacketGivenUp;
    if (!ReadStatus(status)) {
      if (!RetryAfterFailure(transfer, failures)) return kPacketGivenUp;
      continue;
    }
    if ((status & kStatusBusy) == 0) break;
    clock_.SleepMs(kBusyBackOffMs * factor);
    // Past kBackOffGrowsAfter each busy poll raises the factor by one, up to kMaxBackOffFactor, so
    // the waits grow as 1, 2, 3 times kBusyBackOffMs.
    if (transfer.position > kBackOffGrowsAfter) factor = std::min(kMaxBackOffFactor, factor + 1);
  }
  if ((status & kStatusPacketError) != 0) {
    ++resent_;
  } else {
    transfer.position += kPacketTextSize;
  }
  // Returns 0 both when the packet was accepted and when it is to be resent.
  return 0;
}

}  // namespace tessaroxa::jobcompiler

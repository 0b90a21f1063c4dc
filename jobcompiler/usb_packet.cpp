/*
 * Builds the engraver's 32-byte packets and tests its status word: each packet holds up to 30
 * characters, padded with the filler, then a CRC-8 of the bytes before it.
 */
#include "jobcompiler/usb_packet.h"

#include <algorithm>

namespace tessaroxa::jobcompiler {

std::uint8_t Crc8(const std::uint8_t* data, std::size_t length) {
  std::uint8_t crc = 0;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) {
      // Shifts right a bit at a time, XORing in the reflected polynomial when the bit shifted out
      // was set.
      crc = (crc & 1) != 0 ? static_cast<std::uint8_t>((crc >> 1) ^ 0x8C)
                           : static_cast<std::uint8_t>(crc >> 1);
    }
  }
  return crc;
}

Packet BuildPacket(std::string_view text, std::size_t position) {
  Packet packet;
  packet.fill(static_cast<std::uint8_t>(kPacketFiller));
  packet[0] = 0;
  // Position 0 acts as 1; a position past the text leaves only filler.
  const std::size_t start = position >= 1 ? position - 1 : 0;
  if (start < text.size()) {
    const std::size_t count = std::min(kPacketTextSize, text.size() - start);
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(start), count, packet.begin() + 1);
  }
  packet[kPacketSize - 1] = Crc8(packet.data(), kPacketSize - 1);
  return packet;
}

std::size_t PacketCount(std::size_t length) {
  // Rounds up: 31 characters take 2 packets, 0 take none.
  return (length + kPacketTextSize - 1) / kPacketTextSize;
}

bool IsEngraverSignature(std::uint32_t status) { return (status & kSignatureMask) == kSignature; }

bool IsBackFromReset(std::uint32_t status) { return (status & kResetMask) == kResetMask; }

}  // namespace tessaroxa::jobcompiler

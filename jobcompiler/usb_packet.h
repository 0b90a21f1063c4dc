// The engraver's USB packets: 32 bytes, a zero byte, 30 characters of an instruction
// text (the last packet of a text filled with "F") and a CRC-8 of the 31 bytes before it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessaroxa::jobcompiler {

inline constexpr std::size_t kPacketSize = 32;
inline constexpr std::size_t kPacketTextSize = 30;
inline constexpr char kPacketFiller = 'F';

using Packet = std::array<std::uint8_t, kPacketSize>;

// Bits of the status word that the bridge reads from the engraver.
inline constexpr std::uint32_t kStatusBusy = 0x2000;         // cannot take a packet yet
inline constexpr std::uint32_t kStatusPacketError = 0x0100;  // send the last packet again
inline constexpr std::uint32_t kStatusJobRunning = 0x0200;
inline constexpr std::uint32_t kSignatureMask = 0x80CE00;
inline constexpr std::uint32_t kSignature = 0xCE00;  // status & mask of an engraver
inline constexpr std::uint32_t kResetMask = 0xE300;  // all set: back from a reset

// Reflected CRC-8 with polynomial 0x31 (0x8C shifted right), initial value 0 and no
// final XOR: "123456789" gives 0xA1.
std::uint8_t Crc8(const std::uint8_t* data, std::size_t length);

// The packet of the text's characters from position (1-based) on.
Packet BuildPacket(std::string_view text, std::size_t position);

// The packets a text of this length takes.
std::size_t PacketCount(std::size_t length);

// A status word that identifies the engraver, and one after it came back from a reset.
bool IsEngraverSignature(std::uint32_t status);
bool IsBackFromReset(std::uint32_t status);

}  // namespace tessaroxa::jobcompiler

// Packets from the job compiler, as the stand-in engraver takes them: any text, cut into
// packets with a good checksum so that it reaches the readers of commands, cutting jobs
// and raster jobs, must neither crash nor loop; a first byte of 1 sends the raw bytes
// instead, checksum and all.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "jobcompiler/usb_packet.h"
#include "portwire/simulated_engraver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaroxa;
  portwire::SimulatedEngraver engraver;
  if (size > 0 && data[0] == 1) {
    for (std::size_t at = 1; at + jobcompiler::kPacketSize <= size; at += jobcompiler::kPacketSize) {
      engraver.Write(data + at, jobcompiler::kPacketSize);
      engraver.ReadStatus();
    }
    return 0;
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::size_t i = 0; i < jobcompiler::PacketCount(text.size()); ++i) {
    const jobcompiler::Packet packet =
        jobcompiler::BuildPacket(text, 1 + jobcompiler::kPacketTextSize * i);
    engraver.Write(packet.data(), jobcompiler::kPacketSize);
    engraver.ReadStatus();
  }
  return 0;
}

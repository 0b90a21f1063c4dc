// The simulated engravers at the eight device indexes of the bridge, with the faults a
// test can ask for. Every call locks the bank: the link's threads and the test's hooks
// reach it at the same time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "portwire/simulated_engraver.h"

namespace tessaroxa::portwire {

inline constexpr std::int32_t kDeviceIndexes = 8;

class EngraverBank {
 public:
  // Engravers attached at indexes 0 .. count - 1.
  explicit EngraverBank(std::int32_t count);

  bool Open(std::int32_t index);
  void Close(std::int32_t index);
  bool Answers(std::int32_t index);  // parallel set-up succeeds when attached
  bool Reset(std::int32_t index);
  bool Write(std::int32_t index, const std::uint8_t* data, std::uint32_t& length);
  bool Read(std::int32_t index, std::uint32_t& status);

  bool Attach(std::int32_t index);  // false when the index is out of range or taken
  bool Detach(std::int32_t index);
  bool PowerCycle(std::int32_t index);
  bool FailWrites(std::int32_t index, std::uint32_t count);
  bool FailReads(std::int32_t index, std::uint32_t count);
  bool HoldBusy(std::int32_t index, std::uint32_t polls);

  // A copy of the engraver's state, or nothing when none is attached there.
  std::optional<std::string> Received(std::int32_t index);
  std::optional<HeadPoint> Head(std::int32_t index);
  std::optional<std::vector<LaserSegment>> Segments(std::int32_t index);
  bool IsOpen(std::int32_t index);

 private:
  struct Slot {
    std::unique_ptr<SimulatedEngraver> engraver;
    bool open = false;
    std::uint32_t failing_writes = 0;
    std::uint32_t failing_reads = 0;
  };
  Slot* Attached(std::int32_t index);

  std::mutex lock_;
  std::array<Slot, kDeviceIndexes> slots_;
};

// The number of engravers attached at start from the setting's text: a number 0-8, or
// 1 when the text is absent or not such a number.
std::int32_t EngraversAtStart(const char* setting);

}  // namespace tessaroxa::portwire

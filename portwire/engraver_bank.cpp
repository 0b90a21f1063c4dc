/*
 * Keeps eight slots, each possibly holding a SimulatedEngraver with an open flag and two fault
 * counters. Every public call takes the bank's mutex and then looks up its slot through Attached,
 * which gives null for an index out of range or with nothing attached. Calls at such an index
 * therefore fail or return nothing. FailWrites and FailReads arm counters, and each later write or
 * read uses up one of them. EngraversAtStart turns the setting's text into the count the
 * constructor attaches.
 */
#include "portwire/engraver_bank.h"

#include <cstring>

namespace tessaroxa::portwire {

EngraverBank::EngraverBank(std::int32_t count) {
  // The count is capped at the eight indexes, and zero or a negative count attaches nothing.
  for (std::int32_t i = 0; i < count && i < kDeviceIndexes; ++i) Attach(i);
}

// Takes no lock itself, so it must only be called while lock_ is held.
EngraverBank::Slot* EngraverBank::Attached(std::int32_t index) {
  if (index < 0 || index >= kDeviceIndexes) return nullptr;
  Slot& slot = slots_[static_cast<std::size_t>(index)];
  return slot.engraver ? &slot : nullptr;
}

bool EngraverBank::Open(std::int32_t index) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  if (slot == nullptr) return false;
  // Opening an already open index simply succeeds again.
  slot->open = true;
  return true;
}

void EngraverBank::Close(std::int32_t index) {
  std::lock_guard lock(lock_);
  if (Slot* slot = Attached(index)) slot->open = false;
}

bool EngraverBank::Answers(std::int32_t index) {
  std::lock_guard lock(lock_);
  return Attached(index) != nullptr;
}

bool EngraverBank::Reset(std::int32_t index) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  if (slot == nullptr) return false;
  slot->engraver->ResetBridge();
  return true;
}

bool EngraverBank::Write(std::int32_t index, const std::uint8_t* data, std::uint32_t& length) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  // When the slot exists, a pending forced failure is used up even if data is null. Every failure
  // reports zero bytes written.
  if (slot == nullptr || data == nullptr || slot->failing_writes > 0) {
    if (slot != nullptr && slot->failing_writes > 0) --slot->failing_writes;
    length = 0;
    return false;
  }
  // The engraver may lower length to the bytes it took; a failed write reports zero.
  if (!slot->engraver->Write(data, length)) {
    length = 0;
    return false;
  }
  return true;
}

bool EngraverBank::Read(std::int32_t index, std::uint32_t& status) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  if (slot == nullptr) return false;
  // A forced failure leaves status as the caller passed it.
  if (slot->failing_reads > 0) {
    --slot->failing_reads;
    return false;
  }
  status = slot->engraver->ReadStatus();
  return true;
}

bool EngraverBank::Attach(std::int32_t index) {
  std::lock_guard lock(lock_);
  if (index < 0 || index >= kDeviceIndexes) return false;
  Slot& slot = slots_[static_cast<std::size_t>(index)];
  // An index that is already taken is refused, and its engraver is kept.
  if (slot.engraver) return false;
  // Starts from a fresh slot so no earlier open flag or fault count applies to the new engraver.
  slot = Slot{};
  slot.engraver = std::make_unique<SimulatedEngraver>();
  return true;
}

bool EngraverBank::Detach(std::int32_t index) {
  std::lock_guard lock(lock_);
  // Clearing the slot destroys the engraver and its recorded state; a later Attach starts a new
  // one.
  Slot* slot = Attached(index);
  if (slot == nullptr) return false;
  *slot = Slot{};
  return true;
}

bool EngraverBank::PowerCycle(std::int32_t index) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  if (slot == nullptr) return false;
  slot->engraver->PowerCycle();
  return true;
}

bool EngraverBank::FailWrites(std::int32_t index, std::uint32_t count) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  if (slot == nullptr) return false;
  // The count replaces any failures still pending; it is not added to them.
  slot->failing_writes = count;
  return true;
}

bool EngraverBank::FailReads(std::int32_t index, std::uint32_t count) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  if (slot == nullptr) return false;
  slot->failing_reads = count;
  return true;
}

bool EngraverBank::HoldBusy(std::int32_t index, std::uint32_t polls) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  if (slot == nullptr) return false;
  slot->engraver->HoldBusy(polls);
  return true;
}

// The copies are made while the lock is held, so they are consistent with one another.
std::optional<std::string> EngraverBank::Received(std::int32_t index) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  if (slot == nullptr) return std::nullopt;
  return slot->engraver->Received();
}

std::optional<HeadPoint> EngraverBank::Head(std::int32_t index) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  if (slot == nullptr) return std::nullopt;
  return slot->engraver->Head();
}

std::optional<std::vector<LaserSegment>> EngraverBank::Segments(std::int32_t index) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  if (slot == nullptr) return std::nullopt;
  return slot->engraver->Segments();
}

bool EngraverBank::IsOpen(std::int32_t index) {
  std::lock_guard lock(lock_);
  Slot* slot = Attached(index);
  return slot != nullptr && slot->open;
}

std::int32_t EngraversAtStart(const char* setting) {
  // Only a single character counts. For example "3" gives 3 and "0" gives 0, while "9", "12" or an
  // empty string give 1.
  if (setting == nullptr || std::strlen(setting) != 1) return 1;
  const char c = setting[0];
  return c >= '0' && c <= '8' ? c - '0' : 1;
}

}  // namespace tessaroxa::portwire

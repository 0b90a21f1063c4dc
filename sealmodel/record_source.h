// The bytes a stream record is read from, and the little-endian fields of the seal
// model's records. A reader asks how many bytes are left before it trusts a count, so a
// record that claims more than the stream holds fails before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "common/byte_append.h"

namespace tessaroxa::sealmodel {

class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // Bytes between the position and the end.
  virtual std::uint64_t Remaining() = 0;
  // All or nothing: false, with the position unspecified, when fewer bytes are left.
  virtual bool Read(void* buffer, std::size_t count) = 0;
};

// Reads from bytes held in memory.
class SpanSource final : public RecordSource {
 public:
  explicit SpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t Remaining() override { return bytes_.size() - position_; }
  bool Read(void* buffer, std::size_t count) override;
  std::size_t Position() const { return position_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// Why a record was refused: bytes that do not fit, or values no page or seal can have
// (see size_bounds.h), which documents report with a failure code of their own.
enum class RecordFailure { kNone, kDamaged, kImpossibleSize };

std::optional<std::uint32_t> ReadU32(RecordSource& source);
std::optional<std::int32_t> ReadI32(RecordSource& source);
std::optional<double> ReadF64(RecordSource& source);

void AppendI32(Bytes& out, std::int32_t value);
void AppendF64(Bytes& out, double value);

}  // namespace tessaroxa::sealmodel

/*
 * Declares MemoryStream, a ByteStream over an owned byte vector with a single read and write
 * position that starts at 0.
 */
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/byte_stream.h"

namespace tessaroxa::imaging {

// A growable stream held in memory; writing past the end extends it.
class MemoryStream final : public ByteStream {
 public:
  MemoryStream() = default;
  // Takes the vector by move, so its bytes become the stream's without a copy.
  explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // Copies the span's bytes, so the source need not outlive the stream.
  explicit MemoryStream(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

  std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
  std::int64_t Position() override { return static_cast<std::int64_t>(position_); }
  std::int64_t Seek(std::int64_t position) override;
  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;

  // The whole content, regardless of the current position.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace tessaroxa::imaging

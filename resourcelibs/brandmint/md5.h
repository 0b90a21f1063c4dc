// MD5 message digests (RFC 1321).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tessaroxa::brandmint {

using Digest = std::array<std::uint8_t, 16>;

// Digests fed in pieces: Update any number of times, then Finish once.
class Md5 {
 public:
  Md5();
  void Update(std::span<const std::uint8_t> bytes);
  Digest Finish();

 private:
  void Transform(const std::uint8_t* block);

  std::array<std::uint32_t, 4> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::uint64_t length_ = 0;  // bytes fed so far
};

Digest Md5Of(std::span<const std::uint8_t> bytes);

}  // namespace tessaroxa::brandmint

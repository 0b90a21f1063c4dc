/*
 * Seeks, reads and writes over MemoryStream's vector; Seek clamps position_ to 0..size, and Read
 * and Write advance it by exactly the bytes they move.
 */
#include "imaging/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace tessaroxa::imaging {

std::int64_t MemoryStream::Seek(std::int64_t position) {
  // Out-of-range positions are clamped: Seek(-5) gives 0, and Seek(size + 10) gives size.
  position_ = static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, Size()));
  return Position();
}

std::size_t MemoryStream::Read(void* buffer, std::size_t count) {
  // position_ never exceeds the size, so the subtraction cannot wrap; at the end, moved is 0.
  const std::size_t moved = std::min(count, bytes_.size() - position_);
  if (moved != 0) std::memcpy(buffer, bytes_.data() + position_, moved);
  position_ += moved;
  return moved;
}

std::size_t MemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0) return 0;
  // Keeps position_ + count from overflowing; such a write moves nothing.
  if (count > bytes_.max_size() - position_) return 0;
  if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ += count;
  return count;
}

}  // namespace tessaroxa::imaging

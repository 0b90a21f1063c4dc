/*
 * Builds the base stream's size and copy operations purely from the virtual seek, read and write
 * calls, and implements a memory stream whose bytes live in a vector with a separate position.
 * Failures come back as 0, -1 or false; allocation failures are caught and turned into a failed
 * result. The memory stream's position may lie beyond its end: reads there return 0, while writes
 * grow the block first.
 */
#include "framework/stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace tessaroxa::framework {

namespace {

// Larger blocks than the 32-bit program could ever hold are refused up front rather
// than left to the allocator.
constexpr uint64_t kMaxMemoryStreamSize = 0x7FFFFFFF;

}  // namespace

// Learns the size by seeking to the end and then back to the saved position, so a stream that
// cannot seek gives -1.
int64_t TStream::Size() {
  int64_t here = Position();
  if (here < 0) return -1;
  int64_t end = Seek(0, TSeekOrigin::End);
  Seek(here, TSeekOrigin::Beginning);
  return end;
}

// With count 0 the source is rewound and its whole size is copied. A 150 KiB source goes over as
// 64, 64 and 22 KiB chunks.
int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count < 0) return 0;
  if (count == 0) {
    if (source.Seek(0, TSeekOrigin::Beginning) != 0) return 0;
    count = source.Size();
    if (count <= 0) return 0;
  }
  uint8_t chunk[64 * 1024];
  int64_t copied = 0;
  while (copied < count) {
    size_t wanted = static_cast<size_t>(std::min<int64_t>(count - copied, sizeof chunk));
    size_t got = source.Read(chunk, wanted);
    // A short read ends the copy early; the result then counts only what actually arrived.
    if (got == 0) break;
    size_t written = Write(chunk, got);
    copied += static_cast<int64_t>(written);
    // A short write also stops the loop, and the partly written bytes are already included in the
    // result.
    if (written != got) break;
  }
  return copied;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  if (position_ >= bytes_.size() || count == 0) return 0;
  // The request is clamped to what remains: with 10 bytes held, position 7 and count 8, 3 bytes
  // are read.
  size_t n = std::min(count, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  // Subtracting instead of adding avoids overflow. Position 0x7FFFFFF0 with count 0x20 is refused,
  // because 0x20 is more than the 0xF bytes left.
  if (position_ > kMaxMemoryStreamSize || count > kMaxMemoryStreamSize - position_) return 0;
  size_t end = position_ + count;
  if (end > bytes_.size()) {
    // A gap after a seek past the end reads as zeros.
    try {
      bytes_.resize(end);
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ = end;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = 0;
  if (origin == TSeekOrigin::Current) base = static_cast<int64_t>(position_);
  if (origin == TSeekOrigin::End) base = static_cast<int64_t>(bytes_.size());
  // The sum is tested before it is formed so it cannot overflow. A target before the start gives
  // -1 and leaves the position untouched.
  if ((offset > 0 && base > std::numeric_limits<int64_t>::max() - offset) || base + offset < 0) {
    return -1;
  }
  int64_t target = base + offset;
  // Past what a 32-bit address space holds, the position still moves beyond any size the
  // stream can reach: a write there fails rather than landing at the old position.
  position_ = static_cast<uint64_t>(target) > std::numeric_limits<size_t>::max()
                  ? std::numeric_limits<size_t>::max()
                  : static_cast<size_t>(target);
  // The unclamped target is returned even when the stored position was capped.
  return target;
}

bool TMemoryStream::SetSize(int64_t size) {
  if (size < 0 || static_cast<uint64_t>(size) > kMaxMemoryStreamSize) return false;
  try {
    bytes_.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // After a cut the position is kept inside the block: position 100 followed by SetSize(40) leaves
  // it at 40.
  position_ = std::min(position_, bytes_.size());
  return true;
}

void TMemoryStream::Clear() {
  bytes_.clear();
  position_ = 0;
}

// Reads into a temporary first, so a failed size, seek, allocation or read leaves the current
// content and position as they were.
bool TMemoryStream::LoadFromStream(TStream& source) {
  int64_t size = source.Size();
  if (size < 0 || static_cast<uint64_t>(size) > kMaxMemoryStreamSize) return false;
  if (source.Seek(0, TSeekOrigin::Beginning) != 0) return false;
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!bytes.empty() && !source.ReadBuffer(bytes.data(), bytes.size())) return false;
  bytes_ = std::move(bytes);
  position_ = 0;
  return true;
}

bool TMemoryStream::SaveToStream(TStream& target) const {
  // An empty block counts as success without calling the target.
  return bytes_.empty() || target.WriteBuffer(bytes_.data(), bytes_.size());
}

}  // namespace tessaroxa::framework

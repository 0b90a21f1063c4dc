// Streams: the one byte-stream interface that every deliverable passes around. Its five
// operations (size, position, read, write, seek) are all that a picture loader or a
// document reader needs, so an adapter to any other reader interface is a few lines.
// Failures are results, never exceptions: a short count or false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaroxa::framework {

enum class TSeekOrigin { Beginning, Current, End };

class TStream {
 public:
  virtual ~TStream() = default;

  // Reads up to `count` bytes; returns how many were read (0 at the end).
  virtual size_t Read(void* buffer, size_t count) = 0;
  // Writes up to `count` bytes; returns how many were written.
  virtual size_t Write(const void* buffer, size_t count) = 0;
  // Moves the position; returns the new position, or -1 (position unchanged) when the
  // target lies before the start or the stream cannot seek.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual int64_t Size();
  // Cuts or extends the stream; false when it cannot.
  virtual bool SetSize(int64_t size) = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::Current); }
  bool SetPosition(int64_t position) { return Seek(position, TSeekOrigin::Beginning) == position; }

  // All or nothing: false when fewer than `count` bytes could be moved.
  bool ReadBuffer(void* buffer, size_t count) { return Read(buffer, count) == count; }
  bool WriteBuffer(const void* buffer, size_t count) { return Write(buffer, count) == count; }
  // Copies `count` bytes from the source's position (its whole content from the start
  // when count is 0); returns how many were copied.
  int64_t CopyFrom(TStream& source, int64_t count);
};

// A growable block of memory.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
  bool SetSize(int64_t size) override;

  const uint8_t* Memory() const { return bytes_.data(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  void Clear();
  bool LoadFromStream(TStream& source);  // the whole source, position at 0
  bool SaveToStream(TStream& target) const;

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace tessaroxa::framework

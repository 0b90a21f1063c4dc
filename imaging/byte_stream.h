// The stream the picture library reads and writes: the five operations that the
// loaders and savers use. The component framework's stream classes implement it (or
// wrap themselves in it), so streams from the seal model cross into Pixvane as this
// interface; MemoryStream is the library's own implementation.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaroxa::imaging {

class ByteStream {
 public:
  virtual ~ByteStream() = default;

  virtual std::int64_t Size() = 0;
  virtual std::int64_t Position() = 0;
  // Moves to an absolute position (clamped to 0..Size()); returns the new position.
  virtual std::int64_t Seek(std::int64_t position) = 0;
  // Both return how many bytes were moved; fewer than asked means the end or an error.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
};

}  // namespace tessaroxa::imaging

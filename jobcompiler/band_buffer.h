// The band buffer: a job picture that the host draws into band by band through the
// address the library answers, and then hands back for compiling. The library owns it;
// the sizes the host gives back must be those it was made with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "jobcompiler/job_picture.h"

namespace tessaroxa::jobcompiler {

// Job pictures beyond this many bytes are refused: a 1-bit picture of 256 MiB is a
// 1.3 m square at 1000 dpi.
inline constexpr std::size_t kMaxJobPictureBytes = std::size_t{256} << 20;

// The bytes of a 1-bit picture of width x height; nothing when a side is not above 0
// or the picture would be larger than kMaxJobPictureBytes.
std::optional<std::size_t> JobPictureBytes(std::int32_t width, std::int32_t height);

class BandBuffer {
 public:
  // A new zeroed buffer of width x height in place of any earlier one; its address, or
  // null (and no buffer) when the size is refused or the memory cannot be had.
  std::uint8_t* Allocate(std::int32_t width, std::int32_t height);
  // The completed buffer as the job picture when width and height are those it was
  // made with; nothing otherwise, and the buffer stays.
  std::optional<JobPicture> Finish(std::int32_t width, std::int32_t height);
  void Release() { picture_ = {}; }
  bool Allocated() const { return !picture_.Bits.empty(); }

 private:
  JobPicture picture_;
};

}  // namespace tessaroxa::jobcompiler

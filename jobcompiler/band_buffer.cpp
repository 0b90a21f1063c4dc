/*
 * Sizes and holds the 1-bit picture the host draws into. Allocate replaces any earlier buffer with
 * a zeroed one of a checked size. Finish hands the picture over only for matching sizes and leaves
 * the buffer empty.
 */
#include "jobcompiler/band_buffer.h"

#include <new>
#include <utility>

namespace tessaroxa::jobcompiler {

std::optional<std::size_t> JobPictureBytes(std::int32_t width, std::int32_t height) {
  if (width < 1 || height < 1) return std::nullopt;
  const std::size_t stride = RowStride(width);
  // Dividing instead of multiplying keeps stride times height from overflowing.
  if (static_cast<std::size_t>(height) > kMaxJobPictureBytes / stride) return std::nullopt;
  return stride * static_cast<std::size_t>(height);
}

std::uint8_t* BandBuffer::Allocate(std::int32_t width, std::int32_t height) {
  Release();
  const std::optional<std::size_t> bytes = JobPictureBytes(width, height);
  if (!bytes) return nullptr;
  try {
    // On allocation failure the buffer is released and null returned, not thrown.
    picture_.Bits.assign(*bytes, 0);
  } catch (const std::bad_alloc&) {
    Release();
    return nullptr;
  }
  picture_.Width = width;
  picture_.Height = height;
  return picture_.Bits.data();
}

std::optional<JobPicture> BandBuffer::Finish(std::int32_t width, std::int32_t height) {
  if (!Allocated() || width != picture_.Width || height != picture_.Height) return std::nullopt;
  JobPicture picture = std::move(picture_);
  Release();
  return picture;
}

}  // namespace tessaroxa::jobcompiler

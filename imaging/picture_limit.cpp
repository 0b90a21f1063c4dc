/*
 * Decides, before anything is allocated, whether a declared picture size is accepted.
 */
#include "imaging/picture_limit.h"

#include "common/dib_stride.h"
#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

bool WithinPictureLimit(std::uint64_t width, std::uint64_t height) {
  if (width == 0 || height == 0) return false;
  // Dividing rather than multiplying keeps width * height from overflowing: 4960 x 7016 passes,
  // since 35000000 / 4960 = 7056.
  return width <= kMaxPicturePixels && height <= kMaxPicturePixels / width;
}

PictureError CheckPictureSize(std::uint64_t width, std::uint64_t height, int bits_per_pixel,
                              std::size_t max_bytes) {
  if (width == 0 || height == 0 || !IsPixmapDepth(bits_per_pixel)) return PictureError::kDamaged;
  if (!WithinPictureLimit(width, height)) return PictureError::kTooLarge;
  const std::uint64_t stride = DibRowStride(width, bits_per_pixel);
  // This also divides, so stride * height cannot overflow.
  if (stride > max_bytes / height) return PictureError::kTooLarge;
  return PictureError::kNone;
}

}  // namespace tessaroxa::imaging

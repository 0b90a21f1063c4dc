#include "jobcompiler/job_picture.h"

namespace tessaroxa::jobcompiler {

std::size_t RowStride(std::int32_t width) {
  if (width < 1) return 0;
  return (static_cast<std::size_t>(width) + 31) / 32 * 4;
}

bool HasPixels(const JobPicture& picture) {
  if (picture.Width < 1 || picture.Height < 1) return false;
  return static_cast<std::size_t>(picture.Height) <= picture.Bits.size() / RowStride(picture.Width);
}

}  // namespace tessaroxa::jobcompiler

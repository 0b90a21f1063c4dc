/*
 * Checks that a job picture's buffer holds all its rows.
 */
#include "jobcompiler/job_picture.h"

namespace tessaroxa::jobcompiler {

bool HasPixels(const JobPicture& picture) {
  if (picture.Width < 1 || picture.Height < 1) return false;
  // Dividing cannot overflow: a 4-byte stride lets 12 bytes hold 3 rows.
  return static_cast<std::size_t>(picture.Height) <= picture.Bits.size() / RowStride(picture.Width);
}

}  // namespace tessaroxa::jobcompiler

/*
 * Moves the job's offset to its reference point: each mode either mirrors an offset against the
 * extent (ext - v) or replaces it with half the extent, and the lowest bit of origin_mode swaps
 * which axis each action falls on.
 */
#include "jobcompiler/locate_offsets.h"

namespace tessaroxa::jobcompiler {

void ApplyLocateMode(TJobSettings& job, std::int32_t origin_mode, std::int64_t xext,
                     std::int64_t yext) {
  const bool odd = (origin_mode & 1) != 0;
  std::int64_t x = job.OffsetX, y = job.OffsetY;
  const std::int64_t half_x = xext / 2, half_y = yext / 2;
  switch (job.LocateMode) {
    case 1:
      x = half_x;
      y = half_y;
      break;
    case 2:
      (odd ? x : y) = odd ? half_x : half_y;
      break;
    case 3:
      (odd ? y : x) = odd ? half_y : half_x;
      break;
    case 4:
      if (odd) {
        y = yext - y;
      } else {
        x = xext - x;
      }
      break;
    case 5:
      if (odd) {
        x = half_x;
        y = yext - y;
      } else {
        x = xext - x;
        y = half_y;
      }
      break;
    case 6:
      x = xext - x;
      y = yext - y;
      break;
    case 7:
      if (odd) {
        x = xext - x;
        y = half_y;
      } else {
        x = half_x;
        y = yext - y;
      }
      break;
    case 8:
      if (odd) {
        x = xext - x;
      } else {
        y = yext - y;
      }
      break;
    default:
      break;
  }
  // The 64-bit results are narrowed back into the job's 32-bit offsets.
  job.OffsetX = static_cast<std::int32_t>(x);
  job.OffsetY = static_cast<std::int32_t>(y);
}

}  // namespace tessaroxa::jobcompiler

// The separable two-pass resampler: integer weights scaled by 256, mirrored edges,
// and a caller-owned abort flag. Each call owns all of its state, so worker threads
// resample at the same time.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/pixmap.h"
#include "imaging/resample_kernels.h"

namespace tessaroxa::imaging {

// The Boolean another thread may set at any moment to stop a call. It is only read,
// without a lock; nullptr means "never".
using AbortFlag = const bool*;

inline bool AbortRequested(AbortFlag flag) {
  return flag != nullptr && __atomic_load_n(flag, __ATOMIC_RELAXED);
}

struct Contribution {
  std::int32_t weight = 0;
  std::int32_t index = 0;  // source pixel, always inside the line
};

// The contributions to one destination pixel.
struct ContributorEntry {
  std::int32_t sum = 0;
  std::vector<Contribution> contributions;
};

// The entries of all `target_count` destination pixels of a line of `source_count`
// source pixels. False (list empty) when aborted or a count is 1 or less.
bool BuildContributors(int source_count, int target_count, TResampleFilter filter, AbortFlag abort,
                       std::vector<ContributorEntry>& list);

// Shrinks a 24-bit picture to new_width x new_height with the kernel `filter`.
// False, `result` empty, when aborted, the kernel is not 0-6, a size of either
// picture is 1 or less, the picture is not 24 bits, or a new size exceeds the old.
bool Resample(Pixmap work, TResampleFilter filter, int new_width, int new_height, AbortFlag abort,
              Pixmap& result);

// The kernel for shrinking `width` pixels to `new_width`, chosen by
// r = round(10 x width / new_width): 11-13 B-spline, 14-17 bell, 18-40 triangle;
// -1 for any other ratio.
TResampleFilter KernelForReduction(int width, int new_width);

// Fits width x height into the box max_width x max_height keeping the aspect
// ratio. out_* start as width and height; true when a reduction is needed.
bool ScaleSize(int max_width, int max_height, int width, int height, int& out_width,
               int& out_height);

}  // namespace tessaroxa::imaging

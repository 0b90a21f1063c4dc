// The seven kernels of the resampler. Each is even in x and zero beyond its support;
// values are single-precision, as the weights built from them are.
#pragma once

namespace tessaroxa::imaging {

// TResampleFilter: the kernel index.
using TResampleFilter = int;

inline constexpr TResampleFilter kBoxFilter = 0;
inline constexpr TResampleFilter kTriangleFilter = 1;
inline constexpr TResampleFilter kHermiteFilter = 2;
inline constexpr TResampleFilter kBellFilter = 3;
inline constexpr TResampleFilter kBSplineFilter = 4;
inline constexpr TResampleFilter kLanczos3Filter = 5;
inline constexpr TResampleFilter kMitchellFilter = 6;
inline constexpr int kFilterCount = 7;

inline bool IsResampleFilter(TResampleFilter filter) {
  return filter >= 0 && filter < kFilterCount;
}

// The half-width beyond which the kernel is 0.
float KernelSupport(TResampleFilter filter);

// f(x) of the kernel; 0 for an index outside 0-6.
float KernelValue(TResampleFilter filter, float x);

}  // namespace tessaroxa::imaging

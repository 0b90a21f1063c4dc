/*
 * Evaluates the seven resampling kernels by index. KernelSupport gives the half-width that the
 * weight builder scans, and KernelValue gives the weight at a signed offset. Most kernels take
 * |x|, but box and Lanczos3 take x itself. Box is not symmetric at its edges: a tap at exactly
 * -0.5 gets 0 and one at +0.5 gets 1, so a tap landing on the boundary is counted once and not
 * twice.
 */
#include "imaging/resample_kernels.h"

#include <cmath>
#include <numbers>

namespace tessaroxa::imaging {

namespace {

float Box(float x) { return x > -0.5f && x <= 0.5f ? 1.0f : 0.0f; }

float Triangle(float a) { return a < 1.0f ? 1.0f - a : 0.0f; }

float Hermite(float a) { return a < 1.0f ? (2.0f * a - 3.0f) * a * a + 1.0f : 0.0f; }

float Bell(float a) {
  if (a < 0.5f) return 0.75f - a * a;
  if (a < 1.5f) return 0.5f * (a - 1.5f) * (a - 1.5f);
  return 0.0f;
}

float BSpline(float a) {
  if (a < 1.0f) return 0.5f * a * a * a - a * a + 2.0f / 3.0f;
  if (a < 2.0f) return (2.0f - a) * (2.0f - a) * (2.0f - a) / 6.0f;
  return 0.0f;
}

float Sinc(float x) {
  // At x = 0 the formula would be 0/0, so the limit value 1 is returned directly.
  if (x == 0.0f) return 1.0f;
  const float px = std::numbers::pi_v<float> * x;
  return std::sin(px) / px;
}

// The result has negative lobes, for example about -0.135 at x = 1.5 (sinc 1.5 x sinc 0.5).
// Weighted sums can therefore leave the 0-255 range.
float Lanczos3(float x) { return std::fabs(x) < 3.0f ? Sinc(x) * Sinc(x / 3.0f) : 0.0f; }

// B = C = 1/3.
float Mitchell(float a) {
  // The two branches meet at a = 1: both give (1/3)/6, about 0.056. At a = 0 the value is
  // (16/3)/6, about 0.889.
  if (a < 1.0f) return (7.0f * a * a * a - 12.0f * a * a + 16.0f / 3.0f) / 6.0f;
  if (a < 2.0f) {
    return (-7.0f / 3.0f * a * a * a + 12.0f * a * a - 20.0f * a + 32.0f / 3.0f) / 6.0f;
  }
  return 0.0f;
}

}  // namespace

float KernelSupport(TResampleFilter filter) {
  switch (filter) {
    case kBoxFilter:
      return 0.5f;
    case kTriangleFilter:
    case kHermiteFilter:
      return 1.0f;
    case kBellFilter:
      return 1.5f;
    case kBSplineFilter:
    case kMitchellFilter:
      return 2.0f;
    case kLanczos3Filter:
      return 3.0f;
    default:
      // An unknown index has support 0, matching KernelValue's 0 for it.
      return 0.0f;
  }
}

float KernelValue(TResampleFilter filter, float x) {
  const float a = std::fabs(x);
  switch (filter) {
    case kBoxFilter:
      return Box(x);
    case kTriangleFilter:
      return Triangle(a);
    case kHermiteFilter:
      return Hermite(a);
    case kBellFilter:
      return Bell(a);
    case kBSplineFilter:
      return BSpline(a);
    case kLanczos3Filter:
      return Lanczos3(x);
    case kMitchellFilter:
      return Mitchell(a);
    default:
      return 0.0f;
  }
}

}  // namespace tessaroxa::imaging

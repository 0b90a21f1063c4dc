#include "imaging/resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/numeric.h"

namespace tessaroxa::imaging {

namespace {

// Mirrors an index outside the line back into it: left of the first pixel the first
// pixel is not repeated, right of the last it is. Narrow lines under wide kernels
// mirror past the far edge, so the result is clamped into the line as well.
std::int32_t MirroredIndex(std::int64_t j, int n) {
  if (j < 0) j = -j;
  if (j >= n) j = 2 * static_cast<std::int64_t>(n) - 1 - j;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(j, 0, n - 1));
}

std::uint8_t ClampChannel(std::int32_t sum, std::int32_t divisor) {
  return static_cast<std::uint8_t>(std::clamp(sum / divisor, 0, 255));
}

// One destination pixel from the entry's pixels `source(k)` (each B, G, R).
template <typename PixelAt>
void Blend(const ContributorEntry& entry, PixelAt source, std::uint8_t* out) {
  const std::vector<Contribution>& c = entry.contributions;
  if (c.empty()) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  const std::uint8_t* first = source(c[0].index);
  bool same = true;
  for (std::size_t k = 1; k < c.size() && same; ++k) {
    const std::uint8_t* p = source(c[k].index);
    same = p[0] == first[0] && p[1] == first[1] && p[2] == first[2];
  }
  if (same) {
    std::memcpy(out, first, 3);
    return;
  }
  std::int32_t b = 0, g = 0, r = 0;
  for (const Contribution& contribution : c) {
    const std::uint8_t* p = source(contribution.index);
    b += contribution.weight * p[0];
    g += contribution.weight * p[1];
    r += contribution.weight * p[2];
  }
  const std::int32_t divisor = entry.sum != 0 ? entry.sum : 256;
  out[0] = ClampChannel(b, divisor);
  out[1] = ClampChannel(g, divisor);
  out[2] = ClampChannel(r, divisor);
}

// Each row in place: its W pixels into the line buffer, the first new_width written back.
bool HorizontalPass(Pixmap& work, const std::vector<ContributorEntry>& list, AbortFlag abort,
                    std::vector<std::uint8_t>& line) {
  const std::size_t row_bytes = 3 * static_cast<std::size_t>(work.width);
  for (int y = 0; y < work.height; ++y) {
    if (AbortRequested(abort)) return false;
    std::uint8_t* row = work.Row(y);
    std::memcpy(line.data(), row, row_bytes);
    const auto pixel = [&](std::int32_t index) { return line.data() + 3 * index; };
    for (std::size_t x = 0; x < list.size(); ++x) Blend(list[x], pixel, row + 3 * x);
  }
  return true;
}

// Destination rows from the work picture's rows. Reading rows rather than gathering
// columns keeps the memory access sequential; each destination pixel sees the same
// source pixels and weights either way.
bool VerticalPass(const Pixmap& work, const std::vector<ContributorEntry>& list, int new_width,
                  AbortFlag abort, Pixmap& result) {
  for (int y = 0; y < result.height; ++y) {
    if (AbortRequested(abort)) return false;
    std::uint8_t* out = result.Row(y);
    const ContributorEntry& entry = list[static_cast<std::size_t>(y)];
    for (int x = 0; x < new_width; ++x) {
      const auto pixel = [&](std::int32_t index) { return work.Row(index) + 3 * x; };
      Blend(entry, pixel, out + 3 * x);
    }
  }
  return true;
}

}  // namespace

bool BuildContributors(int n, int m, TResampleFilter filter, AbortFlag abort,
                       std::vector<ContributorEntry>& list) {
  list.clear();
  if (n <= 1 || m <= 1 || !IsResampleFilter(filter)) return false;
  const double scale = static_cast<double>(m - 1) / (n - 1);
  const double fs = std::min(scale, 1.0);
  const double width = KernelSupport(filter) / fs;
  const auto capacity = static_cast<std::size_t>(Trunc(2 * width + 1));
  list.resize(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) {
    ContributorEntry& entry = list[static_cast<std::size_t>(i)];
    entry.contributions.reserve(capacity);
    const double centre = i / scale;
    const auto first = static_cast<std::int64_t>(std::floor(centre - width));
    const auto last = static_cast<std::int64_t>(std::ceil(centre + width));
    for (std::int64_t j = first; j <= last; ++j) {
      if (AbortRequested(abort)) {
        list.clear();
        return false;
      }
      const float value = KernelValue(filter, static_cast<float>(fs * (centre - j)));
      const auto weight = static_cast<std::int32_t>(Round(value * fs * 256));
      if (weight == 0) continue;
      entry.contributions.push_back({weight, MirroredIndex(j, n)});
      entry.sum += weight;
    }
  }
  return true;
}

bool Resample(Pixmap work, TResampleFilter filter, int new_width, int new_height, AbortFlag abort,
              Pixmap& result) {
  result = Pixmap{};
  if (AbortRequested(abort) || !IsResampleFilter(filter) || work.bits_per_pixel != 24 ||
      new_width <= 1 || new_height <= 1 || work.width <= 1 || work.height <= 1 ||
      new_width > work.width || new_height > work.height) {
    return false;
  }
  std::vector<ContributorEntry> list;
  std::vector<std::uint8_t> line(3 * (static_cast<std::size_t>(work.width) + 1));
  if (!BuildContributors(work.width, new_width, filter, abort, list) ||
      !HorizontalPass(work, list, abort, line) ||
      !BuildContributors(work.height, new_height, filter, abort, list) ||
      !AllocatePixmap(result, static_cast<std::uint64_t>(new_width),
                      static_cast<std::uint64_t>(new_height), 24) ||
      !VerticalPass(work, list, new_width, abort, result)) {
    result = Pixmap{};
    return false;
  }
  return true;
}

TResampleFilter KernelForReduction(int width, int new_width) {
  if (width <= 0 || new_width <= 0) return -1;
  const std::int64_t r = Round(10.0 * width / new_width);
  if (r >= 11 && r <= 13) return kBSplineFilter;
  if (r >= 14 && r <= 17) return kBellFilter;
  if (r >= 18 && r <= 40) return kTriangleFilter;
  return -1;
}

namespace {

// a x b / c for positive values, to the nearest integer with halves away from zero.
int ScaledSide(std::int64_t a, std::int64_t b, std::int64_t c) {
  return static_cast<int>((2 * a * b + c) / (2 * c));
}

}  // namespace

bool ScaleSize(int max_width, int max_height, int width, int height, int& out_width,
               int& out_height) {
  out_width = width;
  out_height = height;
  if (max_width <= 0 || max_height <= 0 || width <= 0 || height <= 0) return false;
  if (max_width >= width && max_height >= height) return false;
  if (static_cast<double>(max_width) / max_height >= static_cast<double>(width) / height) {
    out_width = ScaledSide(width, max_height, height);
    out_height = max_height;
  } else {
    out_height = ScaledSide(height, max_width, width);
    out_width = max_width;
  }
  return true;
}

}  // namespace tessaroxa::imaging

#include "jobcompiler/outline_trace.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tessaroxa::jobcompiler {
namespace {

// Neighbours by direction index, counter-clockwise from the right with y downwards.
constexpr TPoint kNeighbours[8] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                   {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
// Where a path goes on after a gap: the ring at distance 2, from the right round.
constexpr TPoint kRing[16] = {{2, 0},   {2, -1},  {2, -2}, {1, -2}, {0, -2}, {-1, -2},
                              {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-1, 2},
                              {0, 2},   {1, 2},   {2, 2},  {2, 1}};

bool IsBlack(const JobPicture& picture, std::int64_t x, std::int64_t y) {
  if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height) return false;
  const std::uint8_t* row = TopRow(picture, static_cast<std::int32_t>(y));
  return (row[x / 8] & (0x80u >> (x % 8))) == 0;
}

void MakeWhite(JobPicture& picture, TPoint p) {
  TopRow(picture, p.Y)[p.X / 8] |= static_cast<std::uint8_t>(0x80u >> (p.X % 8));
}

TPoint Offset(TPoint p, TPoint by) { return {p.X + by.X, p.Y + by.Y}; }

// Rows are read 64 pixels at a time, the leftmost in the highest bit, 1 for black. A row
// may end 4 bytes into its last word; what lies past the width is not black.
class BlackWords {
 public:
  explicit BlackWords(std::int32_t width)
      : width_(width),
        stride_(RowStride(width)),
        words_((static_cast<std::size_t>(width) + 63) / 64),
        last_mask_(width % 64 == 0 ? ~std::uint64_t{0} : ~std::uint64_t{0} << (64 - width % 64)) {}

  std::size_t Words() const { return words_; }

  std::uint64_t Load(const std::uint8_t* row, std::size_t k) const {
    std::uint64_t raw;
    if (Whole(k)) {
      std::memcpy(&raw, row + k * 8, 8);
    } else {
      std::uint32_t half;
      std::memcpy(&half, row + k * 8, 4);
      raw = std::uint64_t{half} | ~std::uint64_t{0} << 32;
    }
    const std::uint64_t black = ~__builtin_bswap64(raw);
    return k + 1 == words_ ? black & last_mask_ : black;
  }

  // Makes white the pixels set in white.
  void Whiten(std::uint8_t* row, std::size_t k, std::uint64_t white) const {
    const std::uint64_t raw = __builtin_bswap64(white);
    if (Whole(k)) {
      std::uint64_t bits;
      std::memcpy(&bits, row + k * 8, 8);
      bits |= raw;
      std::memcpy(row + k * 8, &bits, 8);
    } else {
      std::uint32_t half;
      std::memcpy(&half, row + k * 8, 4);
      half |= static_cast<std::uint32_t>(raw);
      std::memcpy(row + k * 8, &half, 4);
    }
  }

  // The first black pixel from x on, or the width when there is none.
  std::int32_t NextBlack(const std::uint8_t* row, std::int32_t x) const {
    if (x >= width_) return width_;
    auto k = static_cast<std::size_t>(x) / 64;
    std::uint64_t black = Load(row, k) & (~std::uint64_t{0} >> (x % 64));
    while (black == 0) {
      if (++k == words_) return width_;
      black = Load(row, k);
    }
    return static_cast<std::int32_t>(k * 64) + std::countl_zero(black);
  }

 private:
  // A row may end 4 bytes into its last word.
  bool Whole(std::size_t k) const { return k * 8 + 8 <= stride_; }

  std::int32_t width_;
  std::size_t stride_;
  std::size_t words_;
  std::uint64_t last_mask_;
};

// Follows the black pixels from start; the path ends where neither a neighbour nor a
// pixel of the ring is black.
TPoints TracePath(JobPicture& pixels, TPoint start, const PointTransform& transform,
                  CompileProgress& progress) {
  TPoints path;
  TPoint current = start;
  bool has_second = false;
  TPoint second;
  for (;;) {
    path.push_back(transform.Apply(current));
    MakeWhite(pixels, current);
    int h = 5;
    for (int tries = 0; tries <= 7 && !progress.Cancelled();) {
      const TPoint candidate = Offset(current, kNeighbours[h]);
      if (has_second && candidate == second && current == start) break;  // closed
      if (!IsBlack(pixels, candidate.X, candidate.Y)) {
        h = (h + 1) % 8;
        ++tries;
        continue;
      }
      current = candidate;
      if (!has_second) {
        has_second = true;
        second = candidate;
      }
      path.push_back(transform.Apply(current));
      MakeWhite(pixels, current);
      h = (h + (h % 2 == 0 ? 7 : 6)) % 8;
      tries = 0;
    }
    if (progress.Cancelled()) return path;
    bool found = false;
    for (int i = 0; i < 16 && !found; ++i) {
      const TPoint candidate = Offset(current, kRing[(h + i) % 16]);
      if (IsBlack(pixels, candidate.X, candidate.Y)) {
        current = candidate;
        found = true;
      }
    }
    if (!found) return path;
  }
}

}  // namespace

// Row by row on whole words: a pixel is inner when it and its four neighbours are black.
// The row above is kept as it was before it changed; the row below has not changed yet.
bool KeepBoundary(JobPicture& picture, CompileProgress& progress) {
  const BlackWords words(picture.Width);
  const std::size_t count = words.Words();
  std::vector<std::uint64_t> above(count), here(count), below(count);
  const auto load = [&](std::int32_t y, std::vector<std::uint64_t>& row) {
    for (std::size_t k = 0; k < count; ++k) row[k] = words.Load(TopRow(picture, y), k);
  };
  if (picture.Height < 3) return true;
  load(0, above);
  load(1, here);
  // Pixels 1 to width - 2 may change.
  const auto inside = [&](std::size_t k) {
    std::uint64_t mask = ~std::uint64_t{0};
    if (k == 0) mask &= ~std::uint64_t{0} >> 1;
    const std::int64_t last = picture.Width - 2;  // may be below 0: nothing changes then
    const std::int64_t first_in_word = static_cast<std::int64_t>(k) * 64;
    if (last < first_in_word) return std::uint64_t{0};
    if (last - first_in_word < 63) mask &= ~std::uint64_t{0} << (63 - (last - first_in_word));
    return mask;
  };
  for (std::int32_t y = 1; y + 1 < picture.Height; ++y) {
    load(y + 1, below);
    std::uint8_t* row = TopRow(picture, y);
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint64_t left = here[k] >> 1 | (k > 0 ? here[k - 1] << 63 : 0);
      const std::uint64_t right = here[k] << 1 | (k + 1 < count ? here[k + 1] >> 63 : 0);
      const std::uint64_t inner = here[k] & left & right & above[k] & below[k] & inside(k);
      if (inner != 0) words.Whiten(row, k, inner);
    }
    std::swap(above, here);
    std::swap(here, below);
    if (!progress.Advance(1)) return false;
  }
  return true;
}

bool TraceOutlinePaths(JobPicture& picture, const PointTransform& transform,
                       CompileProgress& progress, T2DPoints& paths) {
  const BlackWords words(picture.Width);
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    // A trace makes white what it visits, later pixels of this row included.
    for (std::int32_t x = words.NextBlack(TopRow(picture, y), 0); x < picture.Width;
         x = words.NextBlack(TopRow(picture, y), x + 1)) {
      paths.push_back(TracePath(picture, {x, y}, transform, progress));
    }
    if (!progress.Advance(1)) return false;
  }
  return true;
}

}  // namespace tessaroxa::jobcompiler

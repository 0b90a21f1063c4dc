#include "jobcompiler/outline_trace.h"

#include <cstdint>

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

bool KeepBoundary(JobPicture& picture, CompileProgress& progress) {
  const JobPicture before = picture;
  for (std::int32_t y = 1; y + 1 < picture.Height; ++y) {
    for (std::int32_t x = 1; x + 1 < picture.Width; ++x) {
      if (IsBlack(before, x, y) && IsBlack(before, x - 1, y) && IsBlack(before, x + 1, y) &&
          IsBlack(before, x, y - 1) && IsBlack(before, x, y + 1)) {
        MakeWhite(picture, {x, y});
      }
    }
    if (!progress.Advance(1)) return false;
  }
  return true;
}

bool TraceOutlinePaths(JobPicture& picture, const PointTransform& transform,
                       CompileProgress& progress, T2DPoints& paths) {
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    for (std::int32_t x = 0; x < picture.Width; ++x) {
      if (IsBlack(picture, x, y)) paths.push_back(TracePath(picture, {x, y}, transform, progress));
    }
    if (!progress.Advance(1)) return false;
  }
  return true;
}

}  // namespace tessaroxa::jobcompiler

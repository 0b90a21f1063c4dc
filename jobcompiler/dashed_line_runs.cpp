/*
 * Works out dash patterns and where along them a polyline stands. AfterSegment moves a phase over
 * one segment through SkipAlong, which walks the pattern modulo its period. DashedLineRuns feeds
 * every segment through it and closes a run at a point in a gap once a limit is passed.
 * PatternFrom gives the pattern that a run starting at such a phase must use.
 */
#include "jobcompiler/dashed_line_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace tessaroxa::jobcompiler {
namespace {

bool PhaseInGap(DashPhase phase) { return phase.Index % 2 == 1; }

// Moves the phase on by skip pixels; an entry that ends exactly gives way to the next.
DashPhase SkipAlong(const std::vector<std::uint32_t>& pattern, DashPhase phase,
                    std::uint64_t skip) {
  // Example, pattern {6, 2} from {0, 6} with skip 6: the dash ends exactly, so the phase becomes
  // {1, 2} rather than {0, 0}.
  const std::uint64_t period = std::accumulate(pattern.begin(), pattern.end(), std::uint64_t{0});
  skip %= period;
  do {
    if (phase.Left > skip) {
      phase.Left -= static_cast<std::uint32_t>(skip);
      return phase;
    }
    skip -= phase.Left;
    phase.Index = (phase.Index + 1) % pattern.size();
    phase.Left = pattern[phase.Index];
  } while (skip != 0);
  return phase;
}

}  // namespace

std::vector<std::uint32_t> DashPattern(std::int32_t line_type, std::int32_t pen_width) {
  static const std::vector<std::uint32_t> kUnits[] = {
      {3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
  if (line_type < 1 || line_type > 4 || pen_width < 1) return {};
  std::vector<std::uint32_t> pattern = kUnits[line_type - 1];
  // Line type 3 with pen width 2 gives {6, 2, 2, 2}.
  for (std::uint32_t& length : pattern) length *= static_cast<std::uint32_t>(pen_width);
  return pattern;
}

DashPhase AfterSegment(const std::vector<std::uint32_t>& pattern, DashPhase phase, std::int64_t dx,
                       std::int64_t dy) {
  if (dx == 0 && dy == 0) return phase;
  const bool straight = dx == 0 || dy == 0;
  // A straight segment's length is exact in whole pixels; a slanted one uses its true length.
  const double length = straight ? static_cast<double>(std::llabs(dx) + std::llabs(dy))
                                 : std::hypot(static_cast<double>(dx), static_cast<double>(dy));
  std::uint64_t drawn = 0;  // pixels of whole entries passed within the segment
  // Whole entries are passed one at a time, then the rest is truncated. Example, {6, 2} from {0,
  // 6} over (10, 0): 6 and then 2 pixels bring the phase back to {0, 6}, and the 2 pixels left
  // give {0, 4}.
  while (length - static_cast<double>(drawn) >= phase.Left) {
    drawn += phase.Left;
    phase = SkipAlong(pattern, phase, phase.Left);
  }
  return SkipAlong(pattern, phase, static_cast<std::uint64_t>(length - static_cast<double>(drawn)));
}

std::vector<std::uint32_t> PatternFrom(const std::vector<std::uint32_t>& pattern, DashPhase phase) {
  if (phase == DashPhase{0, pattern.front()} || !PhaseInGap(phase)) return pattern;
  // Example, {6, 2, 2, 2} at {1, 1} gives {0, 1, 2, 2, 6, 1}. The dash of no length comes first so
  // that dashes stay at even entries, and the period stays 12.
  std::vector<std::uint32_t> rotated{0, phase.Left};
  for (std::size_t k = 1; k < pattern.size(); ++k) {
    rotated.push_back(pattern[(phase.Index + k) % pattern.size()]);
  }
  rotated.push_back(pattern[phase.Index] - phase.Left);
  return rotated;
}

std::vector<DashedRun> DashedLineRuns(const std::vector<TPoint>& points,
                                      const std::vector<std::uint32_t>& pattern,
                                      std::int32_t pen_width, std::size_t run_points,
                                      std::int64_t run_span) {
  std::vector<DashedRun> runs;
  if (points.size() < 2 || pattern.empty()) return runs;
  DashPhase phase{0, pattern.front()};
  DashedRun run{0, 1, phase};
  std::int64_t spanned = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const std::int64_t dx = std::int64_t{points[i + 1].X} - points[i].X;
    const std::int64_t dy = std::int64_t{points[i + 1].Y} - points[i].Y;
    phase = AfterSegment(pattern, phase, dx, dy);
    // Each segment adds its longer axis plus the pen width to the span.
    spanned += std::max(std::llabs(dx), std::llabs(dy)) + pen_width;
    ++run.Count;
    const bool last = i + 2 == points.size();
    if (last || (PhaseInGap(phase) && (spanned > run_span || run.Count >= run_points))) {
      runs.push_back(run);
      // The next run begins at the point that ended this one, with the phase there.
      run = DashedRun{i + 1, 1, phase};
      spanned = 0;
    }
  }
  return runs;
}

}  // namespace tessaroxa::jobcompiler

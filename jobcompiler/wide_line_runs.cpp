#include "jobcompiler/wide_line_runs.h"

#include <algorithm>
#include <cstdlib>

namespace tessaroxa::jobcompiler {
namespace {

// A mitre reaches at most the miter limit (3.75) times half the pen width from its
// point; twice the width and a pixel more covers it.
std::int64_t JoinReach(std::int32_t pen_width) { return 2 * std::int64_t{pen_width} + 2; }

bool SegmentNear(TPoint a, TPoint b, std::int64_t reach, std::int32_t width, std::int32_t height) {
  const std::int64_t left = std::min(a.X, b.X) - reach, right = std::max(a.X, b.X) + reach;
  const std::int64_t top = std::min(a.Y, b.Y) - reach, bottom = std::max(a.Y, b.Y) + reach;
  return right >= 0 && left < width && bottom >= 0 && top < height;
}

// The pixels a segment spans with its pen, along its longer side.
std::int64_t SegmentSpan(TPoint a, TPoint b, std::int32_t pen_width) {
  return std::max(std::llabs(std::int64_t{a.X} - b.X), std::llabs(std::int64_t{a.Y} - b.Y)) +
         pen_width;
}

struct WideRunLimits {
  std::size_t Segments;  // the most a run holds
  std::int64_t Span;
  bool Joins;  // runs overlap by a segment and hold two, so that every join is drawn
};

// Segments first to last (inclusive) as runs.
void AddRuns(const std::vector<TPoint>& points, std::size_t first, std::size_t last,
             std::int32_t pen_width, WideRunLimits limits, std::vector<PointRun>& runs) {
  const auto span = [&](std::size_t i) { return SegmentSpan(points[i], points[i + 1], pen_width); };
  const std::size_t fewest = limits.Joins ? 2 : 1;
  std::size_t begin = first;
  for (;;) {
    std::size_t end = begin;  // the run's last segment
    std::int64_t spanned = span(begin);
    while (end < last && end - begin + 1 < limits.Segments) {
      const std::int64_t next = span(end + 1);
      if (end - begin + 1 >= fewest && spanned + next > limits.Span) break;
      spanned += next;
      ++end;
    }
    runs.push_back({begin, end - begin + 2});
    if (end >= last) return;
    begin = limits.Joins ? end : end + 1;
  }
}

}  // namespace

std::vector<PointRun> WideLineRuns(const std::vector<TPoint>& points, std::int32_t pen_width,
                                   std::int32_t width, std::int32_t height, std::size_t run_points,
                                   std::int64_t run_span) {
  std::vector<PointRun> runs;
  if (points.size() < 2) return runs;
  const std::size_t segments = points.size() - 1;
  const std::int64_t reach = JoinReach(std::max(pen_width, 1));
  const bool joins = pen_width > 1;
  std::vector<bool> near(segments);
  for (std::size_t i = 0; i < segments; ++i) {
    near[i] = SegmentNear(points[i], points[i + 1], reach, width, height);
  }
  const auto kept = [&](std::size_t i) {
    return near[i] || (i > 0 && near[i - 1]) || (i + 1 < segments && near[i + 1]);
  };
  std::size_t i = 0;
  while (i < segments) {
    if (!kept(i)) {
      ++i;
      continue;
    }
    std::size_t last = i;
    while (last + 1 < segments && kept(last + 1)) ++last;
    AddRuns(points, i, last, std::max(pen_width, 1),
            {std::max<std::size_t>(run_points, joins ? 3 : 2) - 1, run_span, joins}, runs);
    i = last + 1;
  }
  return runs;
}

}  // namespace tessaroxa::jobcompiler

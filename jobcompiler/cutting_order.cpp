#include "jobcompiler/cutting_order.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace tessaroxa::jobcompiler {
namespace {

void SortByArea(T2DPoints& paths, bool largest_first) {
  std::vector<std::int64_t> areas(paths.size());
  std::transform(paths.begin(), paths.end(), areas.begin(), PathArea);
  std::vector<std::size_t> indices(paths.size());
  std::iota(indices.begin(), indices.end(), std::size_t{0});
  std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
    return largest_first ? areas[a] > areas[b] : areas[a] < areas[b];
  });
  T2DPoints sorted;
  sorted.reserve(paths.size());
  for (const std::size_t i : indices) sorted.push_back(std::move(paths[i]));
  paths = std::move(sorted);
}

// The box around a path's points: a point outside it is not inside the path.
struct Bounds {
  explicit Bounds(const TPoints& path) {
    for (const TPoint p : path) {
      left = std::min(left, p.X);
      right = std::max(right, p.X);
      top = std::min(top, p.Y);
      bottom = std::max(bottom, p.Y);
    }
  }
  bool Holds(TPoint p) const { return p.X >= left && p.X <= right && p.Y >= top && p.Y <= bottom; }

  std::int32_t left = std::numeric_limits<std::int32_t>::max();
  std::int32_t right = std::numeric_limits<std::int32_t>::min();
  std::int32_t top = std::numeric_limits<std::int32_t>::max();
  std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
};

void MoveLargestToEnd(T2DPoints& paths) {
  if (paths.empty()) return;
  std::size_t largest = 0;
  std::int64_t largest_area = -1;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::int64_t area = PathArea(paths[i]);
    if (area > largest_area) {
      largest_area = area;
      largest = i;
    }
  }
  TPoints path = std::move(paths[largest]);
  paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(largest));
  paths.push_back(std::move(path));
}

}  // namespace

PathSequence::PathSequence(T2DPoints paths, std::int32_t order, bool nearest_point)
    : paths_(std::move(paths)), order_(order), nearest_point_(nearest_point) {
  switch (order_) {
    case kOrderReversed:
      std::reverse(paths_.begin(), paths_.end());
      break;
    case kOrderSmallestFirst:
    case kOrderLargestFirst:
      SortByArea(paths_, order_ == kOrderLargestFirst);
      break;
    case kOrderInsideFirst:
      MoveLargestToEnd(paths_);
      break;
    default:
      break;
  }
}

std::optional<TPoints> PathSequence::Next(TPoint c) {
  if (order_ < kOrderInsideFirst) {
    while (next_ < paths_.size() && paths_[next_].empty()) ++next_;
    if (next_ == paths_.size()) return std::nullopt;
    return std::move(paths_[next_++]);
  }
  std::optional<std::size_t> chosen;
  if (order_ == kOrderInsideFirst) {
    // The largest path waits at the end until it is the only one left.
    chosen = Nearest(c, paths_.empty() ? 0 : paths_.size() - 1);
    if (chosen && paths_.size() > 2) chosen = RefineInside(*chosen, paths_.size() - 1);
    if (!chosen) chosen = Nearest(c, paths_.size());
  } else {
    chosen = Nearest(c, paths_.size());
  }
  if (!chosen) return std::nullopt;
  TPoints path = std::move(paths_[*chosen]);
  if (order_ == kOrderInsideFirst) {
    paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(*chosen));
  } else {
    paths_[*chosen] = std::move(paths_.back());
    paths_.pop_back();
  }
  return path;
}

std::int64_t PathSequence::DistanceFrom(TPoint c, const TPoints& path) const {
  if (IsClosedPath(path)) {
    if (!nearest_point_) return TruncatedDistance(c, path.front());
    std::int64_t best = TruncatedDistance(c, path.front());
    for (const TPoint p : path) best = std::min(best, TruncatedDistance(c, p));
    return best;
  }
  return std::min(TruncatedDistance(c, path.front()), TruncatedDistance(c, path.back()));
}

// The nearest non-empty path among the first candidates, the lowest index on ties.
std::optional<std::size_t> PathSequence::Nearest(TPoint c, std::size_t candidates) const {
  std::optional<std::size_t> best;
  std::int64_t best_distance = 0;
  for (std::size_t i = 0; i < candidates; ++i) {
    if (paths_[i].empty()) continue;
    const std::int64_t distance = DistanceFrom(c, paths_[i]);
    if (!best || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

// A path that starts inside the chosen one is cut before it; the search goes on inside
// that path.
std::size_t PathSequence::RefineInside(std::size_t chosen, std::size_t candidates) const {
  Bounds bounds(paths_[chosen]);
  for (std::size_t i = 0; i < candidates; ++i) {
    if (i == chosen || paths_[i].empty()) continue;
    const TPoint first = paths_[i].front();
    if (bounds.Holds(first) && InsidePolygon(paths_[chosen], first)) {
      chosen = i;
      bounds = Bounds(paths_[chosen]);
    }
  }
  return chosen;
}

}  // namespace tessaroxa::jobcompiler

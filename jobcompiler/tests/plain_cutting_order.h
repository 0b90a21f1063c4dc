// The cutting order as a plain scan of every path at every step: the reference the
// indexed order of the compiler is checked against. Quadratic; for tests and fuzzing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

#include "jobcompiler/cutting_order.h"
#include "jobcompiler/cutting_paths.h"

namespace tessaroxa::jobcompiler::test_support {

// Hands out the paths one at a time through Next. The sequential orders are fixed once by the
// constructor, and the other orders choose by distance from the point passed to each call.
class PlainPathSequence {
 public:
  PlainPathSequence(T2DPoints paths, std::int32_t order, bool nearest_point)
      : paths_(std::move(paths)), order_(order), nearest_point_(nearest_point) {
    switch (order_) {
      case kOrderReversed:
        std::reverse(paths_.begin(), paths_.end());
        break;
      case kOrderSmallestFirst:
      case kOrderLargestFirst:
        SortByArea(order_ == kOrderLargestFirst);
        break;
      case kOrderInsideFirst:
        MoveLargestToEnd();
        break;
      default:
        break;
    }
  }

  std::optional<TPoints> Next(TPoint c) {
    // Orders numbered below kOrderInsideFirst return the paths in stored order. next_ only moves
    // forward, and empty paths are skipped rather than returned.
    if (order_ < kOrderInsideFirst) {
      while (next_ < paths_.size() && paths_[next_].empty()) ++next_;
      if (next_ == paths_.size()) return std::nullopt;
      return std::move(paths_[next_++]);
    }
    std::optional<std::size_t> chosen;
    if (order_ == kOrderInsideFirst) {
      // The search leaves out the last slot, which holds the largest path from construction, so
      // that path is chosen only when no other nonempty path is left. On an empty list both
      // searches get 0 candidates and the sequence ends.
      chosen = Nearest(c, paths_.empty() ? 0 : paths_.size() - 1);
      // With two paths or fewer there is at most one candidate besides the largest, so there is
      // nothing to refine.
      if (chosen && paths_.size() > 2) chosen = RefineInside(*chosen, paths_.size() - 1);
      if (!chosen) chosen = Nearest(c, paths_.size());
    } else {
      chosen = Nearest(c, paths_.size());
    }
    if (!chosen) return std::nullopt;
    TPoints path = std::move(paths_[*chosen]);
    // erase keeps the largest path at the back for later calls. The other orders scan every path,
    // so they swap the last path into the gap instead.
    if (order_ == kOrderInsideFirst) {
      paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(*chosen));
    } else {
      paths_[*chosen] = std::move(paths_.back());
      paths_.pop_back();
    }
    return path;
  }

 private:
  // Bounding box with top as the smallest Y. For an empty path min stays above max, so Holds is
  // false for every point.
  struct Box {
    explicit Box(const TPoints& path) {
      for (const TPoint p : path) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
      }
    }
    bool Holds(TPoint p) const {
      return p.X >= left && p.X <= right && p.Y >= top && p.Y <= bottom;
    }
    std::int32_t left = std::numeric_limits<std::int32_t>::max();
    std::int32_t right = std::numeric_limits<std::int32_t>::min();
    std::int32_t top = std::numeric_limits<std::int32_t>::max();
    std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
  };

  // The stable sort keeps equal areas in input order. For example, areas 5, 2, 5 sorted smallest
  // first give 2, then the first 5, then the second.
  void SortByArea(bool largest_first) {
    std::vector<std::int64_t> areas(paths_.size());
    std::transform(paths_.begin(), paths_.end(), areas.begin(), PathArea);
    std::vector<std::size_t> indices(paths_.size());
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
      return largest_first ? areas[a] > areas[b] : areas[a] < areas[b];
    });
    T2DPoints sorted;
    for (const std::size_t i : indices) sorted.push_back(std::move(paths_[i]));
    paths_ = std::move(sorted);
  }

  // The strict comparison keeps the first of several equal largest areas, and the other paths keep
  // their relative order.
  void MoveLargestToEnd() {
    if (paths_.empty()) return;
    std::size_t largest = 0;
    std::int64_t largest_area = -1;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      const std::int64_t area = PathArea(paths_[i]);
      if (area > largest_area) {
        largest_area = area;
        largest = i;
      }
    }
    TPoints path = std::move(paths_[largest]);
    paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(largest));
    paths_.push_back(std::move(path));
  }

  // A closed path is measured at its start, or at its nearest point when nearest_point_ is set. An
  // open path is measured at whichever end is nearer.
  std::int64_t DistanceFrom(TPoint c, const TPoints& path) const {
    if (IsClosedPath(path)) {
      if (!nearest_point_) return TruncatedDistance(c, path.front());
      std::int64_t best = TruncatedDistance(c, path.front());
      for (const TPoint p : path) best = std::min(best, TruncatedDistance(c, p));
      return best;
    }
    return std::min(TruncatedDistance(c, path.front()), TruncatedDistance(c, path.back()));
  }

  // Searches indices below candidates and skips empty paths. Strict less keeps the earliest of
  // equal distances, and nullopt means no nonempty path was in range.
  std::optional<std::size_t> Nearest(TPoint c, std::size_t candidates) const {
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

  // One forward pass. When a path's first point lies in the current choice (box test first, then
  // InsidePolygon), that path becomes the choice and later paths are tested against it. Paths
  // already passed are not tested again.
  std::size_t RefineInside(std::size_t chosen, std::size_t candidates) const {
    Box box(paths_[chosen]);
    for (std::size_t i = 0; i < candidates; ++i) {
      if (i == chosen || paths_[i].empty()) continue;
      const TPoint first = paths_[i].front();
      if (box.Holds(first) && InsidePolygon(paths_[chosen], first)) {
        chosen = i;
        box = Box(paths_[chosen]);
      }
    }
    return chosen;
  }

  T2DPoints paths_;
  std::int32_t order_;
  bool nearest_point_;
  std::size_t next_ = 0;
};

// Every path of the sequence in order, each taken from where the one before ended, as
// the compiler walks it.
template <class Sequence>
T2DPoints CutInOrder(Sequence sequence, TPoint c) {
  T2DPoints cut;
  while (std::optional<TPoints> path = sequence.Next(c)) {
    // A path of fewer than two points leaves the position unchanged for the next call.
    if (path->size() >= 2) c = path->back();
    cut.push_back(std::move(*path));
  }
  return cut;
}

}  // namespace tessaroxa::jobcompiler::test_support

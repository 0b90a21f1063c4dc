// The order in which the paths of a cutting job are cut.
#pragma once

#include <cstdint>
#include <optional>

#include "jobcompiler/cutting_paths.h"

namespace tessaroxa::jobcompiler {

enum TCuttingOrder : std::int32_t {
  kOrderReversed = 0,       // the reverse of the list order
  kOrderListed = 1,         // the list order
  kOrderSmallestFirst = 2,  // by area
  kOrderLargestFirst = 3,   // by area
  kOrderInsideFirst = 4,    // nearest first, paths inside the chosen one before it,
                            // the largest path always last
  kOrderNearestFirst = 5,
};
inline constexpr std::int32_t kCuttingOrderCount = 6;

// Hands out the paths of a job one at a time in the order of the job.
class PathSequence {
 public:
  // Takes the paths; order must be 0-5. nearest_point: a closed path's distance is that
  // of its nearest point rather than of its first one.
  PathSequence(T2DPoints paths, std::int32_t order, bool nearest_point);

  // The next path to cut from position c (path units), taken out of the sequence;
  // nothing when every path has been handed out. Empty paths are skipped.
  std::optional<TPoints> Next(TPoint c);

 private:
  std::optional<std::size_t> Nearest(TPoint c, std::size_t candidates) const;
  std::int64_t DistanceFrom(TPoint c, const TPoints& path) const;
  std::size_t RefineInside(std::size_t chosen, std::size_t candidates) const;

  T2DPoints paths_;
  std::int32_t order_;
  bool nearest_point_;
  std::size_t next_ = 0;  // sequential orders
};

}  // namespace tessaroxa::jobcompiler

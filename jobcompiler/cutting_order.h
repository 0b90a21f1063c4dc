// The order in which the paths of a cutting job are cut.
#pragma once

#include <cstdint>
#include <memory>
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

class PathPieceTree;

// Hands out the paths of a job one at a time in the order of the job.
//
// The nearest-first orders choose as a scan of every remaining path in list order would:
// the smallest truncated distance, the lowest list index on ties, where the list loses
// each chosen path (order 4) or fills its place with its last path (order 5). They find
// that path through trees of path ends instead of a scan, so that a job of many paths
// costs a logarithm per path rather than the whole list.
class PathSequence {
 public:
  // Takes the paths; order must be 0-5. nearest_point: a closed path's distance is that
  // of its nearest point rather than of its first one.
  PathSequence(T2DPoints paths, std::int32_t order, bool nearest_point);
  ~PathSequence();
  PathSequence(PathSequence&&) noexcept;
  PathSequence& operator=(PathSequence&&) noexcept;

  // The next path to cut from position c (path units), taken out of the sequence;
  // nothing when every path has been handed out. Empty paths are skipped.
  std::optional<TPoints> Next(TPoint c);

 private:
  void IndexPaths();
  std::optional<std::uint32_t> Nearest(TPoint c) const;
  std::uint32_t RefineInside(std::uint32_t chosen) const;
  std::int64_t PieceDistance(TPoint c, std::uint32_t path, std::uint32_t begin,
                             std::uint32_t count) const;
  TPoints Take(std::uint32_t path);

  T2DPoints paths_;
  std::int32_t order_;
  bool nearest_point_;
  std::size_t next_ = 0;  // sequential orders
  // Nearest-first orders: the list as the plain scan would see it.
  std::size_t listed_ = 0;                 // paths still in the list, empty ones included
  std::vector<std::uint32_t> list_;        // order 5: the list, by path
  std::vector<std::uint32_t> list_index_;  // order 5: each path's index in it
  std::unique_ptr<PathPieceTree> ends_;    // the points the distance is measured to
  std::unique_ptr<PathPieceTree> starts_;  // order 4: the first points
};

}  // namespace tessaroxa::jobcompiler

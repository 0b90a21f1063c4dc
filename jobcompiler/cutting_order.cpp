#include "jobcompiler/cutting_order.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "jobcompiler/path_piece_tree.h"

namespace tessaroxa::jobcompiler {
namespace {

// Points of a closed path measured to its nearest point go into the tree in runs of this
// many, each with its box: the tree stays small, and a run costs little to measure.
constexpr std::uint32_t kPointsPerPiece = 32;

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

PathPieceTree::Piece PieceOf(const TPoints& path, std::uint32_t index, std::uint32_t begin,
                             std::uint32_t count) {
  PathPieceTree::Piece piece{path[begin], path[begin], index, begin, count};
  for (std::uint32_t i = begin + 1; i < begin + count; ++i) {
    piece.Low = {std::min(piece.Low.X, path[i].X), std::min(piece.Low.Y, path[i].Y)};
    piece.High = {std::max(piece.High.X, path[i].X), std::max(piece.High.Y, path[i].Y)};
  }
  return piece;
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
      IndexPaths();
      break;
    case kOrderNearestFirst:
      IndexPaths();
      break;
    default:
      break;
  }
}

PathSequence::~PathSequence() = default;
PathSequence::PathSequence(PathSequence&&) noexcept = default;
PathSequence& PathSequence::operator=(PathSequence&&) noexcept = default;

// The points each path's distance is measured to: an open path's two ends, a closed
// path's first point or, measured to its nearest point, all of its points. In order 4
// the last path, the largest, is no candidate until it is the only one left.
void PathSequence::IndexPaths() {
  listed_ = paths_.size();
  const std::size_t candidates =
      order_ == kOrderInsideFirst && !paths_.empty() ? paths_.size() - 1 : paths_.size();
  std::vector<PathPieceTree::Piece> ends, starts;
  for (std::size_t i = 0; i < candidates; ++i) {
    const TPoints& path = paths_[i];
    if (path.empty()) continue;
    const auto index = static_cast<std::uint32_t>(i);
    const auto size = static_cast<std::uint32_t>(path.size());
    if (!IsClosedPath(path)) {
      ends.push_back(PieceOf(path, index, 0, 1));
      if (size > 1) ends.push_back(PieceOf(path, index, size - 1, 1));
    } else if (!nearest_point_) {
      ends.push_back(PieceOf(path, index, 0, 1));
    } else {
      for (std::uint32_t begin = 0; begin < size; begin += kPointsPerPiece) {
        ends.push_back(PieceOf(path, index, begin, std::min(kPointsPerPiece, size - begin)));
      }
    }
    if (order_ == kOrderInsideFirst) starts.push_back(PieceOf(path, index, 0, 1));
  }
  ends_ = std::make_unique<PathPieceTree>(std::move(ends));
  if (order_ == kOrderInsideFirst) {
    starts_ = std::make_unique<PathPieceTree>(std::move(starts));
  } else {
    list_.resize(paths_.size());
    std::iota(list_.begin(), list_.end(), std::uint32_t{0});
    list_index_ = list_;
  }
}

std::optional<TPoints> PathSequence::Next(TPoint c) {
  if (order_ < kOrderInsideFirst) {
    while (next_ < paths_.size() && paths_[next_].empty()) ++next_;
    if (next_ == paths_.size()) return std::nullopt;
    return std::move(paths_[next_++]);
  }
  std::optional<std::uint32_t> chosen = Nearest(c);
  if (order_ == kOrderInsideFirst) {
    if (chosen && listed_ > 2) chosen = RefineInside(*chosen);
    // The largest path waits at the end until it is the only one left.
    if (!chosen && !paths_.empty() && !paths_.back().empty()) {
      chosen = static_cast<std::uint32_t>(paths_.size() - 1);
    }
  }
  if (!chosen) return std::nullopt;
  return Take(*chosen);
}

std::int64_t PathSequence::PieceDistance(TPoint c, std::uint32_t path, std::uint32_t begin,
                                         std::uint32_t count) const {
  const TPoints& points = paths_[path];
  std::int64_t best = TruncatedDistance(c, points[begin]);
  for (std::uint32_t i = begin + 1; i < begin + count; ++i) {
    best = std::min(best, TruncatedDistance(c, points[i]));
  }
  return best;
}

std::optional<std::uint32_t> PathSequence::Nearest(TPoint c) const {
  const auto distance = [&](const PathPieceTree::Piece& piece) {
    return PieceDistance(c, piece.Path, piece.Begin, piece.Count);
  };
  // Order 4 keeps the list order of the paths left; order 5 moves paths in the list.
  const auto rank = [&](std::uint32_t path) -> std::int64_t {
    return order_ == kOrderInsideFirst ? path : list_index_[path];
  };
  return ends_->Nearest(c, distance, rank);
}

// Going through the paths in list order, one that starts inside the chosen path is cut
// before it, and the search goes on inside that one.
std::uint32_t PathSequence::RefineInside(std::uint32_t chosen) const {
  const auto box_of = [&](std::uint32_t path) {
    return PieceOf(paths_[path], path, 0, static_cast<std::uint32_t>(paths_[path].size()));
  };
  PathPieceTree::Piece box = box_of(chosen);
  std::int64_t after = -1;
  while (const std::optional<std::uint32_t> next =
             starts_->LowestPathInBox(box.Low, box.High, after)) {
    if (*next != chosen && InsidePolygon(paths_[chosen], paths_[*next].front())) {
      chosen = *next;
      box = box_of(chosen);
    }
    after = *next;
  }
  return chosen;
}

TPoints PathSequence::Take(std::uint32_t path) {
  ends_->RemovePath(path);
  if (starts_) starts_->RemovePath(path);
  --listed_;
  if (order_ == kOrderNearestFirst) {
    // The list's last path takes the freed place.
    const std::uint32_t index = list_index_[path];
    const std::uint32_t moved = list_.back();
    list_[index] = moved;
    list_index_[moved] = index;
    list_.pop_back();
  }
  TPoints taken = std::move(paths_[path]);
  paths_[path].clear();  // a taken path counts as empty
  return taken;
}

}  // namespace tessaroxa::jobcompiler

// A 2-d tree over pieces of cutting paths (single points or short runs of points, each
// with its box), from which pieces are taken out as their paths are cut. It answers the
// two questions of the nearest-first orders without looking at every path: which path is
// nearest to the head, and which path, after a given one in list order, starts inside a
// box. Both answers are the same as a scan of every path would give, ties included.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "jobcompiler/cutting_paths.h"

namespace tessaroxa::jobcompiler {

class PathPieceTree {
 public:
  struct Piece {
    TPoint Low;  // the box of the piece's points
    TPoint High;
    std::uint32_t Path = 0;   // the path it belongs to
    std::uint32_t Begin = 0;  // its first point in the path
    std::uint32_t Count = 0;  // its number of points
  };

  // Pieces of one path must be given one after another.
  explicit PathPieceTree(std::vector<Piece> pieces);

  // Takes out every piece of the path.
  void RemovePath(std::uint32_t path);

  // The path with the smallest distance(piece) among the pieces left, the smallest
  // rank(path) on ties. distance(piece) must be the truncated distance of the piece's
  // nearest point from c: no piece is nearer than the box that holds it.
  template <class Distance, class Rank>
  std::optional<std::uint32_t> Nearest(TPoint c, Distance distance, Rank rank) const {
    NearestSearch<Distance, Rank> search{*this, c, distance, rank};
    search.Visit(0, pieces_.size());
    return search.found ? std::optional<std::uint32_t>(search.best_path) : std::nullopt;
  }

  // The smallest path number above `after` among the pieces left whose first point lies
  // in the box from low to high (edges included).
  std::optional<std::uint32_t> LowestPathInBox(TPoint low, TPoint high, std::int64_t after) const;

  const Piece& PieceAt(std::size_t position) const { return pieces_[position]; }

 private:
  struct Node {
    TPoint Low;  // the box of the pieces left under the node
    TPoint High;
    std::uint32_t Alive = 0;  // pieces left under the node, its own included
    std::uint32_t LowestPath = 0;
    std::uint32_t HighestPath = 0;
  };

  // The truncated distance from c to the nearest point of a node's box.
  std::int64_t BoxDistance(TPoint c, std::size_t node) const;
  void Build(std::size_t lo, std::size_t hi);
  void Update(std::size_t lo, std::size_t hi);
  void LowestInBox(std::size_t lo, std::size_t hi, TPoint low, TPoint high, std::int64_t after,
                   std::optional<std::uint32_t>& best) const;
  static std::size_t Middle(std::size_t lo, std::size_t hi) { return lo + (hi - lo) / 2; }

  template <class Distance, class Rank>
  struct NearestSearch {
    const PathPieceTree& tree;
    TPoint c;
    Distance& distance;
    Rank& rank;
    bool found = false;
    std::int64_t best_distance = 0;
    std::int64_t best_rank = 0;
    std::uint32_t best_path = 0;

    void Visit(std::size_t lo, std::size_t hi) {
      if (lo >= hi) return;
      const std::size_t mid = Middle(lo, hi);
      if (tree.nodes_[mid].Alive == 0) return;
      // A box beyond the best so far holds nothing better; one at its distance may hold
      // a tie of lower rank.
      if (found && tree.BoxDistance(c, mid) > best_distance) return;
      if (tree.alive_[mid]) Consider(tree.pieces_[mid]);
      const std::size_t left = lo < mid ? Middle(lo, mid) : hi;
      const std::size_t right = mid + 1 < hi ? Middle(mid + 1, hi) : hi;
      const bool left_first =
          left == hi || right == hi || tree.BoxDistance(c, left) <= tree.BoxDistance(c, right);
      if (left_first) {
        Visit(lo, mid);
        Visit(mid + 1, hi);
      } else {
        Visit(mid + 1, hi);
        Visit(lo, mid);
      }
    }

    void Consider(const Piece& piece) {
      const std::int64_t d = distance(piece);
      if (found && d > best_distance) return;
      const std::int64_t r = rank(piece.Path);
      if (found && d == best_distance && r >= best_rank) return;
      found = true;
      best_distance = d;
      best_rank = r;
      best_path = piece.Path;
    }
  };

  std::vector<Piece> pieces_;  // in tree order: the node of [lo, hi) is at its middle
  std::vector<Node> nodes_;
  std::vector<bool> alive_;
  std::vector<std::size_t> position_;       // of each given piece in tree order
  std::vector<std::uint32_t> first_piece_;  // of each path among the given pieces, and
  std::vector<std::uint32_t> piece_count_;  // how many it has
};

}  // namespace tessaroxa::jobcompiler

/*
 * Keeps a 2-d tree in arrays: the pieces are reordered so that the piece at the middle of each
 * range [lo, hi) splits that range, and nodes_ at the same index summarises the live pieces below
 * it by box, live count and path range. The constructor partitions the pieces by centre along the
 * wider spread, then Build fills the nodes from the bottom up. RemovePath marks a path's pieces
 * dead and refreshes the nodes on the path from the root to each of them. LowestPathInBox and the
 * Nearest search in the header skip a subtree whenever its summary rules it out. first_piece_ and
 * piece_count_ find a path's pieces by given order, and position_ maps those to tree order, which
 * is why a path's pieces must be given one after another.
 */
#include "jobcompiler/path_piece_tree.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <utility>

namespace tessaroxa::jobcompiler {
namespace {

// The sum is twice the centre, kept in 64 bits so it cannot overflow; since only comparisons use
// it, no halving is needed.
std::int64_t CentreX(const PathPieceTree::Piece& p) { return std::int64_t{p.Low.X} + p.High.X; }
std::int64_t CentreY(const PathPieceTree::Piece& p) { return std::int64_t{p.Low.Y} + p.High.Y; }

}  // namespace

PathPieceTree::PathPieceTree(std::vector<Piece> pieces)
    : pieces_(std::move(pieces)),
      nodes_(pieces_.size()),
      alive_(pieces_.size(), true),
      position_(pieces_.size()) {
  std::uint32_t paths = 0;
  for (const Piece& piece : pieces_) paths = std::max(paths, piece.Path + 1);
  first_piece_.assign(paths, 0);
  piece_count_.assign(paths, 0);
  // Walking backwards leaves in first_piece_ the lowest given index of each path; with no pieces,
  // paths stays 0 and both tables are empty.
  for (std::size_t i = pieces_.size(); i-- > 0;) {
    first_piece_[pieces_[i].Path] = static_cast<std::uint32_t>(i);
    ++piece_count_[pieces_[i].Path];
  }
  // Each piece travels with its given index, so that its place in the tree is known.
  struct Placed {
    Piece piece;
    std::size_t given;
  };
  std::vector<Placed> placed;
  placed.reserve(pieces_.size());
  for (std::size_t i = 0; i < pieces_.size(); ++i) placed.push_back({pieces_[i], i});
  // Each range is split at its middle along its wider spread of centres.
  struct Range {
    std::size_t lo, hi;
  };
  // An explicit stack replaces recursion. Each split uses the same Middle as Build, Update and the
  // searches, so their ranges match. Example: [0, 5) puts its median at 2 and splits into [0, 2)
  // and [3, 5).
  std::vector<Range> ranges{{0, placed.size()}};
  while (!ranges.empty()) {
    const Range r = ranges.back();
    ranges.pop_back();
    if (r.hi - r.lo < 2) continue;
    // -min_x - 1 is the int64 minimum, so the first centre seen sets both bounds.
    std::int64_t min_x = std::numeric_limits<std::int64_t>::max(), max_x = -min_x - 1;
    std::int64_t min_y = min_x, max_y = max_x;
    for (std::size_t i = r.lo; i < r.hi; ++i) {
      const Piece& p = placed[i].piece;
      min_x = std::min(min_x, CentreX(p));
      max_x = std::max(max_x, CentreX(p));
      min_y = std::min(min_y, CentreY(p));
      max_y = std::max(max_y, CentreY(p));
    }
    // When the two spreads are equal, the split is along x.
    const bool along_x = max_x - min_x >= max_y - min_y;
    const std::size_t mid = Middle(r.lo, r.hi);
    std::nth_element(placed.begin() + static_cast<std::ptrdiff_t>(r.lo),
                     placed.begin() + static_cast<std::ptrdiff_t>(mid),
                     placed.begin() + static_cast<std::ptrdiff_t>(r.hi),
                     [along_x](const Placed& a, const Placed& b) {
                       return along_x ? CentreX(a.piece) < CentreX(b.piece)
                                      : CentreY(a.piece) < CentreY(b.piece);
                     });
    ranges.push_back({r.lo, mid});
    ranges.push_back({mid + 1, r.hi});
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    pieces_[i] = placed[i].piece;
    // position_ maps each given index to the piece's slot in tree order, which RemovePath uses to
    // find it.
    position_[placed[i].given] = i;
  }
  Build(0, pieces_.size());
}

void PathPieceTree::Build(std::size_t lo, std::size_t hi) {
  if (lo >= hi) return;
  const std::size_t mid = Middle(lo, hi);
  // Children are built before their parent, because Update reads their nodes.
  Build(lo, mid);
  Build(mid + 1, hi);
  Update(lo, hi);
}

// The node of [lo, hi) from its own piece and its children, if they are left: its box
// shrinks as pieces are taken out, so that searches near cut paths end early.
void PathPieceTree::Update(std::size_t lo, std::size_t hi) {
  const std::size_t mid = Middle(lo, hi);
  Node& node = nodes_[mid];
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  // Starts from an inverted box, no live pieces and the widest path bounds, so the first add sets
  // every field. A node left with nothing alive keeps Alive 0, and each search tests that before
  // it uses the box.
  node = Node{{kMost, kMost}, {kLeast, kLeast}, 0, std::numeric_limits<std::uint32_t>::max(), 0};
  const auto add = [&node](TPoint low, TPoint high, std::uint32_t alive, std::uint32_t lowest,
                           std::uint32_t highest) {
    node.Low = {std::min(node.Low.X, low.X), std::min(node.Low.Y, low.Y)};
    node.High = {std::max(node.High.X, high.X), std::max(node.High.Y, high.Y)};
    node.Alive += alive;
    node.LowestPath = std::min(node.LowestPath, lowest);
    node.HighestPath = std::max(node.HighestPath, highest);
  };
  if (alive_[mid]) {
    const Piece& own = pieces_[mid];
    add(own.Low, own.High, 1, own.Path, own.Path);
  }
  for (const auto& [child_lo, child_hi] : {std::pair{lo, mid}, std::pair{mid + 1, hi}}) {
    if (child_lo >= child_hi) continue;
    const Node& child = nodes_[Middle(child_lo, child_hi)];
    if (child.Alive > 0)
      add(child.Low, child.High, child.Alive, child.LowestPath, child.HighestPath);
  }
}

void PathPieceTree::RemovePath(std::uint32_t path) {
  // An unknown path number is ignored, and pieces already dead are skipped, so removing the same
  // path twice changes nothing.
  if (path >= piece_count_.size()) return;
  for (std::uint32_t k = 0; k < piece_count_[path]; ++k) {
    const std::size_t target = position_[first_piece_[path] + k];
    if (!alive_[target]) continue;
    alive_[target] = false;
    // The nodes from the root down to the piece, then updated from the piece up.
    // A tree of halved ranges is at most 64 deep.
    std::array<std::pair<std::size_t, std::size_t>, 64> chain;
    std::size_t depth = 0;
    std::size_t lo = 0, hi = pieces_.size();
    // Descends by comparing the target with each middle and records the ranges. Example: with 5
    // pieces and target 4, the chain is [0, 5) then [3, 5), and the updates run on [3, 5) first so
    // that [0, 5) sees the new child.
    while (lo < hi) {
      chain[depth++] = {lo, hi};
      const std::size_t mid = Middle(lo, hi);
      if (target == mid) break;
      if (target < mid) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    while (depth > 0) {
      --depth;
      Update(chain[depth].first, chain[depth].second);
    }
  }
}

std::int64_t PathPieceTree::BoxDistance(TPoint c, std::size_t node) const {
  const Node& n = nodes_[node];
  // Clamping each coordinate into the box gives its point nearest to c, which is c itself when c
  // is inside.
  const TPoint nearest{std::clamp(c.X, n.Low.X, n.High.X), std::clamp(c.Y, n.Low.Y, n.High.Y)};
  // The distance is computed as for points, and its rounding steps only ever grow with
  // the offsets: no point of the box is nearer.
  return TruncatedDistance(c, nearest);
}

std::optional<std::uint32_t> PathPieceTree::LowestPathInBox(TPoint low, TPoint high,
                                                            std::int64_t after) const {
  std::optional<std::uint32_t> best;
  LowestInBox(0, pieces_.size(), low, high, after, best);
  return best;
}

void PathPieceTree::LowestInBox(std::size_t lo, std::size_t hi, TPoint low, TPoint high,
                                std::int64_t after, std::optional<std::uint32_t>& best) const {
  if (lo >= hi) return;
  const std::size_t mid = Middle(lo, hi);
  const Node& node = nodes_[mid];
  // A subtree is skipped when it has no live piece, when every path in it is at or below `after`,
  // or when none can be lower than the best found so far.
  if (node.Alive == 0 || node.HighestPath <= after || (best && node.LowestPath >= *best)) return;
  if (node.High.X < low.X || node.Low.X > high.X || node.High.Y < low.Y || node.Low.Y > high.Y) {
    return;
  }
  const Piece& own = pieces_[mid];
  // The node's own piece counts when it is alive, its path is above `after` and below the best,
  // and its Low corner lies in the box, edges included.
  if (alive_[mid] && own.Path > after && (!best || own.Path < *best) && own.Low.X >= low.X &&
      own.Low.X <= high.X && own.Low.Y >= low.Y && own.Low.Y <= high.Y) {
    best = own.Path;
  }
  // Both children are searched, and a best found on the left tightens the pruning on the right.
  LowestInBox(lo, mid, low, high, after, best);
  LowestInBox(mid + 1, hi, low, high, after, best);
}

}  // namespace tessaroxa::jobcompiler

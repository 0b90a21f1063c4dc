/*
 * Integer geometry on pixel paths: a point transform for mirror and quarter turns, closed-path,
 * area and inside tests, truncated distances, and the joining of open paths. JoinPaths runs passes
 * over the list, and JoinInto grows each open path by every later open path whose nearest end pair
 * lies within the gap. Join splices the two and leaves the absorbed path empty in its place, so
 * list indices never shift.
 */
#include "jobcompiler/cutting_paths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/numeric.h"

namespace tessaroxa::jobcompiler {
namespace {

double Distance(TPoint a, TPoint b) {
  const double dx = static_cast<double>(std::int64_t{a.X} - b.X);
  const double dy = static_cast<double>(std::int64_t{a.Y} - b.Y);
  return std::sqrt(dx * dx + dy * dy);
}

// Which ends meet: 0 first-first, 1 last-first, 2 first-last, 3 last-last.
void Join(TPoints& s, TPoints& k, int ends) {
  switch (ends) {
    case 0:
      // First meets first: reversing s puts its first point last, so k follows on from it.
      std::reverse(s.begin(), s.end());
      s.insert(s.end(), k.begin(), k.end());
      break;
    case 1:
      s.insert(s.end(), k.begin(), k.end());
      break;
    case 2:
      k.insert(k.end(), s.begin(), s.end());
      s = std::move(k);
      break;
    default:
      s.insert(s.end(), k.rbegin(), k.rend());
      break;
  }
  // The absorbed path is emptied, also after the move above, so later passes and turns skip it.
  k.clear();
  k.shrink_to_fit();
}

// Joins later paths into paths[index]; true when it joined any.
bool JoinInto(T2DPoints& paths, std::size_t index, double gap_mm, double mm_per_unit) {
  TPoints& s = paths[index];
  bool joined = false;
  for (std::size_t j = index + 1; j < paths.size(); ++j) {
    TPoints& k = paths[j];
    if (k.empty() || IsClosedPath(k)) continue;
    // Measured against s as it is now: after a join, its ends are those of the grown path.
    const double d[4] = {Distance(s.front(), k.front()), Distance(s.back(), k.front()),
                         Distance(s.front(), k.back()), Distance(s.back(), k.back())};
    const int ends = static_cast<int>(std::min_element(d, d + 4) - d);  // the earlier on ties
    if (d[ends] * mm_per_unit > gap_mm) continue;
    Join(s, k, ends);
    joined = true;
  }
  return joined;
}

}  // namespace

TPoint PointTransform::Apply(TPoint p) const {
  // Example, width 10 and height 5: (0, 0) mirrors to (9, 0), and one quarter turn gives (4, 9). A
  // quarter_turns value other than 1 to 3 leaves the point unturned.
  if (mirror) p.X = width - 1 - p.X;
  switch (quarter_turns) {
    case 1:
      return {height - 1 - p.Y, p.X};
    case 2:
      return {p.Y, width - 1 - p.X};
    case 3:
      return {width - 1 - p.X, height - 1 - p.Y};
    default:
      return p;
  }
}

bool IsClosedPath(const TPoints& path) {
  if (path.size() < 3) return false;
  return std::llabs(std::int64_t{path.front().X} - path.back().X) <= 3 &&
         std::llabs(std::int64_t{path.front().Y} - path.back().Y) <= 3;
}

std::int64_t PathArea(const TPoints& path) {
  if (path.size() < 3) return 0;
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const TPoint a = path[i];
    const TPoint b = path[(i + 1) % path.size()];
    // Example square (0,0), (2,0), (2,2), (0,2): only the pair ((2,2), (0,2)) adds anything,
    // (2-0)*(2+2) = 8, twice the area 4. The sign, dropped below, follows the winding direction.
    sum += (std::int64_t{a.X} - b.X) * (std::int64_t{a.Y} + b.Y);
  }
  return sum < 0 ? -sum : sum;
}

bool InsidePolygon(const TPoints& polygon, TPoint p) {
  // Crossings of a ray to the right, counted with their direction.
  std::int64_t winding = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const TPoint a = polygon[i];
    const TPoint b = polygon[(i + 1) % polygon.size()];
    const std::int64_t side = (std::int64_t{b.X} - a.X) * (std::int64_t{p.Y} - a.Y) -
                              (std::int64_t{p.X} - a.X) * (std::int64_t{b.Y} - a.Y);
    // An edge from a.Y <= p.Y to b.Y > p.Y counts +1 when side > 0. The reverse crossing counts -1
    // when side < 0. A point on an edge's line (side 0) adds nothing.
    if (a.Y <= p.Y) {
      if (b.Y > p.Y && side > 0) ++winding;
    } else if (b.Y <= p.Y && side < 0) {
      --winding;
    }
  }
  return winding != 0;
}

std::int64_t TruncatedDistance(TPoint a, TPoint b) { return Trunc(Distance(a, b)); }

bool JoinPaths(T2DPoints& paths, double gap_mm, std::int32_t dpi,
               const std::function<bool()>& stopped) {
  // Written as !(x > 0.5) so that a NaN gap also returns at once. A dpi of 0 or less joins nothing
  // and still reports success.
  if (dpi <= 0 || !(dpi * gap_mm / kMmPerInch > 0.5)) return true;
  const double mm_per_unit = kMmPerInch / dpi;
  bool joined = true;
  // Any join calls for another pass, because a grown path's new ends may now reach paths that an
  // earlier turn passed over.
  while (joined) {
    joined = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (stopped && stopped()) return false;
      if (paths[i].empty() || IsClosedPath(paths[i])) continue;
      joined = JoinInto(paths, i, gap_mm, mm_per_unit) || joined;
    }
  }
  return true;
}

}  // namespace tessaroxa::jobcompiler

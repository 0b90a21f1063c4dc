/*
 * Turns measured glyph advances into anchors and angles along a polyline. WalkPath drops repeated
 * points, then SpaceAdvances applies character spacing, fitting and the blanks' share of the
 * leftover length. SplitSteppedBlanks then breaks widened blanks into short moves, and
 * WalkStraight or WalkCurved consumes the moves in order. Each move carries a length and either a
 * glyph index or -1, so blank steps advance along the path without placing anything.
 */
#include "geometry/text_walk.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "geometry/draw_helpers.h"
#include "geometry/text_angle.h"

namespace tessaroxa::geometry {

namespace {

// Spacings come from stored geometry and can be anything; lengths far beyond any page
// keep the sums free of overflow.
constexpr std::int64_t kLengthLimit = std::int64_t{1} << 40;
std::int64_t LimitLength(std::int64_t v) { return std::clamp(v, -kLengthLimit, kLengthLimit); }

// The steps of all widened blanks of a text together; once they are spent, a blank's
// rest is walked in one move. Stored spacings can ask for any width, and no path needs
// more steps than this to follow it.
constexpr std::int64_t kMaxBlankSteps = 1 << 16;

// Shares a total over several advances so that rounding never accumulates: the k-th
// receiver gets round(Share(k)) less what the ones before it got.
template <typename Share>
void AddCumulative(std::vector<std::int64_t>& advance, std::span<const std::size_t> receivers,
                   Share share) {
  // `given` is the rounded running total handed out so far, and each receiver gets the new total
  // less it: with a share of k*10/3 over three receivers the totals are 3, 7 and 10, so the deltas
  // are 3, 4 and 3.
  std::int64_t given = 0;
  for (std::size_t k = 1; k <= receivers.size(); ++k) {
    const std::int64_t total = LimitLength(Round(share(static_cast<double>(k))));
    const std::int64_t delta = total - given;
    given = total;
    std::int64_t& value = advance[receivers[k - 1]];
    // Clamped on both sides and floored at 1, so a receiver never ends with a zero or negative
    // advance, even when the share is negative.
    value = std::max<std::int64_t>(1, LimitLength(value) + LimitLength(delta));
  }
}

double SumOf(const std::vector<std::int64_t>& values) {
  double sum = 0.0;
  for (std::int64_t v : values) sum += static_cast<double>(v);
  return sum;
}

// The polyline without segments of no length, whose direction is undefined.
std::vector<TPointF> DistinctPoints(std::span<const TPointF> polyline) {
  std::vector<TPointF> out;
  for (const TPointF& p : polyline) {
    if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
  }
  return out;
}

// A distance past `length` extrapolates beyond b; `length` is nonzero because DistinctPoints
// removed repeated points.
TPointF Along(const TPointF& a, const TPointF& b, double length, double distance) {
  const double f = distance / length;
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// The anchor is the path point plus the glyph's offset, rounded; the angle is what MoveAngle gives
// for (dx, dy) and `rotation`, plus the glyph's angle offset, snapped.
PlacedGlyph Place(const TPointF& at, double dx, double dy, const WalkGlyph& glyph, int rotation) {
  PlacedGlyph placed;
  placed.anchor = {RoundCoordinate(at.x + glyph.offset.x), RoundCoordinate(at.y + glyph.offset.y)};
  placed.angle = SnapGlyphAngle(glyph.angle_offset + MoveAngle(dx, dy, rotation));
  return placed;
}

// Each glyph sits on one segment in that segment's direction. An overhang past a segment's end is
// not carried: the next move that does not fit starts the following segment at its start. Moves
// left when the segments run out are dropped, and a path of fewer than two points places nothing.
std::vector<PlacedGlyph> WalkStraight(const std::vector<TPointF>& path,
                                      std::span<const WalkMove> moves,
                                      std::span<const WalkGlyph> glyphs, int rotation) {
  std::vector<PlacedGlyph> placed;
  std::size_t segment = 0;
  double walked = 0.0;
  for (const WalkMove& move : moves) {
    const double e = static_cast<double>(move.length);
    // A glyph that would overhang its segment by most of its width starts the next one.
    while (segment + 1 < path.size() &&
           e / 4.0 > Distance(path[segment], path[segment + 1]) - walked) {
      // With 20 twips left, a glyph of advance 100 moves on (25 > 20) while one of 80 stays.
      ++segment;
      walked = 0.0;
    }
    if (segment + 1 >= path.size()) break;
    const TPointF& a = path[segment];
    const TPointF& b = path[segment + 1];
    const double length = Distance(a, b);
    if (move.glyph >= 0) {
      placed.push_back(Place(Along(a, b, length, walked), b.x - a.x, b.y - a.y,
                             glyphs[static_cast<std::size_t>(move.glyph)], rotation));
    }
    walked += e;
  }
  return placed;
}

// Distances are carried across vertices, but each glyph is placed at its move's start and turned
// toward the move's end, so it follows the chord: a glyph starting 5 twips before a vertex with
// advance 10 points at the spot 5 twips past it.
std::vector<PlacedGlyph> WalkCurved(const std::vector<TPointF>& path,
                                    std::span<const WalkMove> moves,
                                    std::span<const WalkGlyph> glyphs, int rotation) {
  std::vector<PlacedGlyph> placed;
  if (path.size() < 2) return placed;
  const std::size_t last = path.size() - 2;
  std::size_t segment = 0;
  double walked = 0.0;
  TPointF current = path[0];
  for (const WalkMove& move : moves) {
    double need = static_cast<double>(move.length);
    while (segment < last && need > Distance(path[segment], path[segment + 1]) - walked) {
      need -= Distance(path[segment], path[segment + 1]) - walked;
      ++segment;
      walked = 0.0;
    }
    // On the last segment the glyph is placed even when it reaches past the end.
    const TPointF& a = path[segment];
    const TPointF& b = path[segment + 1];
    const double length = Distance(a, b);
    walked += need;
    const TPointF end = Along(a, b, length, walked);
    if (move.glyph >= 0) {
      placed.push_back(Place(current, end.x - current.x, end.y - current.y,
                             glyphs[static_cast<std::size_t>(move.glyph)], rotation));
    }
    current = end;
    // Once the last segment is used up, the remaining moves are dropped.
    if (segment == last && walked >= length) break;
  }
  return placed;
}

}  // namespace

double PolylineLength(std::span<const TPointF> polyline) {
  double length = 0.0;
  for (std::size_t i = 1; i < polyline.size(); ++i)
    length += Distance(polyline[i - 1], polyline[i]);
  return length;
}

// Character spacing applies only to positive advances and cannot bring them below 1; zero or
// negative advances stay as measured.
SpacedAdvances SpaceAdvances(double path_length, std::span<const WalkGlyph> glyphs,
                             const WalkOptions& options) {
  SpacedAdvances spaced;
  spaced.advance.reserve(glyphs.size());
  for (const WalkGlyph& g : glyphs) {
    std::int64_t a = g.advance;
    if (a > 0) a = std::max<std::int64_t>(1, a + LimitLength(options.char_spacing));
    spaced.advance.push_back(a);
  }
  spaced.stepped.assign(glyphs.size(), false);

  const std::size_t m = glyphs.size();
  // The slack (negative when the text is longer than the path) goes to the m - 1 advances before
  // the last glyph, so the advances together span the path.
  if (options.fitted && m > 1) {
    const double slack = path_length - SumOf(spaced.advance);
    const double gaps = static_cast<double>(m - 1);
    std::vector<std::size_t> receivers(m - 1);
    for (std::size_t i = 0; i + 1 < m; ++i) receivers[i] = i;
    AddCumulative(spaced.advance, receivers, [&](double k) { return k * slack / gaps; });
  }

  std::vector<std::size_t> gaps;
  for (std::size_t i = 0; i < m; ++i) {
    if (glyphs[i].gap) gaps.push_back(i);
  }
  // Blanks share whatever length is still left (none after an exact fit) and each adds the word
  // spacing, whether or not the text is fitted.
  if (!gaps.empty()) {
    const double slack = path_length - SumOf(spaced.advance);
    const double per_gap = slack / static_cast<double>(gaps.size()) +
                           static_cast<double>(LimitLength(options.word_spacing));
    std::vector<std::int64_t> before(gaps.size());
    for (std::size_t k = 0; k < gaps.size(); ++k) before[k] = spaced.advance[gaps[k]];
    AddCumulative(spaced.advance, gaps, [&](double k) { return k * per_gap; });
    for (std::size_t k = 0; k < gaps.size(); ++k) {
      const std::int64_t grown = spaced.advance[gaps[k]] - before[k];
      // A blank that grew by more than an eighth of its former width is stepped: one of 80 is
      // stepped once it gains more than 10.
      if (static_cast<double>(grown) > static_cast<double>(before[k]) / 8.0) {
        spaced.stepped[gaps[k]] = true;
      }
    }
  }
  return spaced;
}

std::vector<WalkMove> SplitSteppedBlanks(const SpacedAdvances& spaced) {
  // An advance of 100 gives q = 14; the max keeps q positive when that advance is negative.
  std::int64_t q = 2;
  for (std::size_t i = 0; i < spaced.advance.size(); ++i) {
    if (!spaced.stepped[i]) {
      q = spaced.advance[i] / 8 + 2;
      break;
    }
  }
  q = std::max<std::int64_t>(q, 1);
  std::vector<WalkMove> moves;
  moves.reserve(spaced.advance.size());
  std::int64_t steps_left = kMaxBlankSteps;
  for (std::size_t i = 0; i < spaced.advance.size(); ++i) {
    const int glyph = static_cast<int>(i);
    const std::int64_t a = spaced.advance[i];
    if (!spaced.stepped[i] || a <= q) {
      moves.push_back({a, glyph});
      continue;
    }
    // With q = 14, a stepped blank of 40 gives moves of 14 (the glyph), 14 and 12.
    moves.push_back({q, glyph});
    std::int64_t left = a - q;
    while (left > 0) {
      // Once the budget is down to one step, the whole rest of this and every later stepped blank
      // is a single move.
      const std::int64_t step = steps_left > 1 ? std::min(q, left) : left;
      moves.push_back({step, -1});
      left -= step;
      if (steps_left > 0) --steps_left;
    }
  }
  return moves;
}

std::vector<PlacedGlyph> WalkPath(std::span<const TPointF> polyline,
                                  std::span<const WalkGlyph> glyphs, const WalkOptions& options) {
  const std::vector<TPointF> path = DistinctPoints(polyline);
  const SpacedAdvances spaced = SpaceAdvances(PolylineLength(path), glyphs, options);
  const std::vector<WalkMove> moves = SplitSteppedBlanks(spaced);
  return options.curved ? WalkCurved(path, moves, glyphs, options.rotation)
                        : WalkStraight(path, moves, glyphs, options.rotation);
}

}  // namespace tessaroxa::geometry

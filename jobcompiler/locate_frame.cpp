/*
 * Builds the locate frame as one closed path of integer steps for the chosen frame kind.
 * Rectangle, lozenge and triangle frames are corner lists that SidesThrough closes and joins with
 * line pixels. The ellipse comes from MidpointEllipse, which mirrors one quarter arc from
 * QuarterArc into all four quadrants. Triangle kinds 4-7 first become an apex direction through a
 * table indexed by kind, quarter turns and mirror.
 */
#include "jobcompiler/locate_frame.h"

#include <algorithm>
#include <vector>

#include "jobcompiler/polyline_paths.h"

namespace tessaroxa::jobcompiler {
namespace {

using Corners = std::vector<TPoint>;

// Rows kinds 4-7, columns rotate 0-3, each (not mirrored, mirrored).
constexpr char kTriangleTable[4][4][2] = {
    {{'A', 'A'}, {'C', 'C'}, {'D', 'D'}, {'B', 'B'}},
    {{'B', 'B'}, {'D', 'D'}, {'C', 'C'}, {'A', 'A'}},
    {{'C', 'D'}, {'B', 'A'}, {'A', 'B'}, {'D', 'C'}},
    {{'D', 'C'}, {'A', 'B'}, {'B', 'A'}, {'C', 'D'}},
};

// Three corners within columns x0 to w-1 and rows 0 to h-1, the apex at the middle d = w/2 or e =
// h/2; for w=9, h=5, x0=0, kApexBottom gives (0,0), (4,4), (8,0).
Corners TriangleCorners(Triangle shape, std::int32_t w, std::int32_t h, std::int32_t x0) {
  const std::int32_t d = w / 2, e = h / 2;
  switch (shape) {
    case Triangle::kApexBottom:
      return {{x0, 0}, {d, h - 1}, {w - 1, 0}};
    case Triangle::kApexTop:
      return {{d, 0}, {w - 1, h - 1}, {x0, h - 1}};
    case Triangle::kApexLeft:
      return {{x0, e}, {w - 1, h - 1}, {w - 1, 0}};
    case Triangle::kApexRight:
      return {{x0, 0}, {w - 1, e}, {x0, h - 1}};
  }
  return {};
}

TPoints SidesThrough(Corners corners) {
  // Repeats the first corner at the end so that the last side closes the outline back at its
  // start.
  corners.push_back(corners.front());
  TPoints path;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    AppendLinePixels(corners[i - 1], corners[i], PointTransform{}, path);
  }
  return path;
}

// The first quarter from (0, b) to (a, 0), both included, 8-connected.
std::vector<TPoint> QuarterArc(std::int64_t a, std::int64_t b) {
  std::vector<TPoint> arc;
  const std::int64_t a2 = a * a, b2 = b * b;
  std::int64_t x = 0, y = b;
  arc.push_back({0, static_cast<std::int32_t>(y)});
  // Decision terms scaled by 4 so that they stay integers.
  std::int64_t p = 4 * b2 - 4 * a2 * b + a2;
  // Region 1 steps x once per point while the arc's slope is shallower than -1 (b²x < a²y); region
  // 2 then steps y down to 0.
  while (b2 * x < a2 * y) {
    ++x;
    if (p < 0) {
      p += 4 * (2 * b2 * x + b2);
    } else {
      --y;
      p += 4 * (2 * b2 * x - 2 * a2 * y + b2);
    }
    arc.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
  }
  // Region 2's decision value, also scaled by 4, taken at the midpoint (x + 1/2, y - 1).
  std::int64_t q = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y > 0) {
    --y;
    if (q > 0) {
      q += 4 * (a2 - 2 * a2 * y);
    } else {
      ++x;
      q += 4 * (2 * b2 * x - 2 * a2 * y + a2);
    }
    arc.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
  }
  while (x < a) arc.push_back({static_cast<std::int32_t>(++x), 0});
  return arc;
}

}  // namespace

Triangle TriangleFor(std::int32_t kind, std::int32_t rotate, bool mirror) {
  // Kinds outside 4-7 are clamped onto that range before becoming rows 0-3; rotate & 3 keeps the
  // quarter turns modulo 4, so kind 6 with rotate 5 and mirror picks row 2, column 1, 'A'.
  const std::int32_t row = std::clamp(kind, kFrameFirstTriangle, kFrameLastTriangle) - 4;
  return static_cast<Triangle>(kTriangleTable[row][rotate & 3][mirror ? 1 : 0]);
}

TPoints MidpointEllipse(TPoint centre, std::int32_t a, std::int32_t b) {
  std::vector<TPoint> arc = QuarterArc(a, b);
  std::reverse(arc.begin(), arc.end());  // (a, 0) to (0, b)
  TPoints path;
  const auto add = [&](std::int32_t x, std::int32_t y) {
    path.push_back({centre.X + x, centre.Y + y});
  };
  // The quarter has n + 1 points; each quadrant loop adds n of them, leaving out the point shared
  // with the next quadrant, and the final add closes the path: 4n + 1 points.
  const std::size_t n = arc.size() - 1;
  for (std::size_t i = 0; i < n; ++i) add(arc[i].X, arc[i].Y);
  // Walks the quarter backwards from (0, b), so the four quadrants join into one continuous
  // counter-clockwise round.
  for (std::size_t i = 0; i < n; ++i) add(-arc[n - i].X, arc[n - i].Y);
  for (std::size_t i = 0; i < n; ++i) add(-arc[i].X, -arc[i].Y);
  for (std::size_t i = 0; i < n; ++i) add(arc[n - i].X, -arc[n - i].Y);
  add(arc[0].X, arc[0].Y);
  return path;
}

std::optional<TPoints> LocateFramePath(std::int32_t kind, std::int32_t rotate, bool mirror,
                                       std::int32_t width, std::int32_t height, std::int32_t x0) {
  if (width < 1 || height < 1) return std::nullopt;
  const std::int32_t w = width, h = height, d = w / 2, e = h / 2;
  switch (kind) {
    case kFrameRectangle:
      return SidesThrough({{x0, 0}, {w - 1, 0}, {w - 1, h - 1}, {x0, h - 1}});
    case kFrameEllipse: {
      // The box's right and bottom are w and h, one past the last step; for w=10, h=6, x0=0 the
      // centre is (5,3) with a=5, b=3, and halves truncate when a side is odd.
      const std::int32_t left = x0, top = 0, right = w, bottom = h;
      return MidpointEllipse({(left + right) / 2, (top + bottom) / 2}, (right - left) / 2,
                             (bottom - top) / 2);
    }
    case kFrameLozenge:
      return SidesThrough({{d, 0}, {w - 1, e}, {d, h - 1}, {x0, e}});
    default:
      break;
  }
  // Only kinds 4-7 reach this point; any other kind yields no path.
  if (kind < kFrameFirstTriangle || kind > kFrameLastTriangle) return std::nullopt;
  return SidesThrough(TriangleCorners(TriangleFor(kind, rotate, mirror), w, h, x0));
}

}  // namespace tessaroxa::jobcompiler

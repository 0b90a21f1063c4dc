// Judges the laser-on segments of a cutting job against the outline it should cut. The
// segments are in device steps; the picture's pixel (column, row) lies at the job's
// reference plus (row, column) steps times the pixel step, or (column, row) times it with
// the axes swapped (path y runs along device x unless the axes are swapped).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tessaroxa::jobcompiler::test_support {

using PixelRows = std::vector<std::string>;                // '#' marks a pixel
using PixelPoint = std::pair<std::int64_t, std::int64_t>;  // column, row

struct CutFrame {
  std::int64_t x = 0;  // device position of pixel (0, 0)
  std::int64_t y = 0;
  std::int64_t step = 1;
  bool swap_axis = false;
};

// Every pixel a segment passes over, corners included: each segment runs along an axis
// or at 45 degrees, so it is walked one step at a time and the points that fall on the
// pixel lattice are kept.
template <typename Segments>
std::vector<PixelPoint> BurntPixels(const Segments& segments, const CutFrame& frame) {
  std::vector<PixelPoint> pixels;
  for (const auto& s : segments) {
    const std::int64_t dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    const std::int64_t ux = dx > 0 ? 1 : dx < 0 ? -1 : 0, uy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    for (std::int64_t i = 0; i <= n; ++i) {
      const std::int64_t x = s.from.x + ux * i - frame.x, y = s.from.y + uy * i - frame.y;
      if (x % frame.step != 0 || y % frame.step != 0) continue;
      pixels.emplace_back(frame.swap_axis ? x / frame.step : y / frame.step,
                          frame.swap_axis ? y / frame.step : x / frame.step);
    }
  }
  return pixels;
}

class PixelSet {
 public:
  explicit PixelSet(PixelRows rows) : rows_(std::move(rows)) {}
  PixelSet(const std::vector<PixelPoint>& points, std::size_t width, std::size_t height)
      : rows_(height, std::string(width, '.')) {
    for (const auto& [x, y] : points) {
      if (At(x, y, true)) rows_[y][x] = '#';
    }
  }

  bool At(std::int64_t x, std::int64_t y, bool any = false) const {
    return y >= 0 && y < static_cast<std::int64_t>(rows_.size()) && x >= 0 &&
           x < static_cast<std::int64_t>(rows_[0].size()) && (any || rows_[y][x] == '#');
  }
  // Another marked pixel lies within distance d (the larger of the two offsets).
  bool Near(std::int64_t x, std::int64_t y, int d, bool count_self) const {
    for (int dy = -d; dy <= d; ++dy) {
      for (int dx = -d; dx <= d; ++dx) {
        if ((dx != 0 || dy != 0 || count_self) && At(x + dx, y + dy)) return true;
      }
    }
    return false;
  }
  const PixelRows& Rows() const { return rows_; }

 private:
  PixelRows rows_;
};

// Empty when the burnt pixels follow the outline: each lies next to an outline pixel
// (diagonal steps cut corners), and each outline pixel lies within two of a burnt one
// (a pixel next to a cut corner may be left as a path of one point). Outline pixels with
// no other within two are paths of one point, which are never cut.
inline std::string CompareWithOutline(const PixelRows& outline,
                                      const std::vector<PixelPoint>& burnt) {
  const PixelSet outline_pixels(outline);
  std::ostringstream faults;
  for (const auto& [x, y] : burnt) {
    if (!outline_pixels.Near(x, y, 1, true)) {
      faults << "burns " << x << "," << y << " off the outline\n";
      break;
    }
  }
  const PixelSet burnt_pixels(burnt, outline.empty() ? 0 : outline[0].size(), outline.size());
  for (std::int64_t y = 0; y < static_cast<std::int64_t>(outline.size()); ++y) {
    for (std::int64_t x = 0; x < static_cast<std::int64_t>(outline[0].size()); ++x) {
      if (!outline_pixels.At(x, y) || !outline_pixels.Near(x, y, 2, false)) continue;
      if (!burnt_pixels.Near(x, y, 2, true)) {
        faults << "misses " << x << "," << y << "\n";
        y = static_cast<std::int64_t>(outline.size());
        break;
      }
    }
  }
  if (faults.tellp() > 0) {
    for (const std::string& row : burnt_pixels.Rows()) faults << row << "\n";
  }
  return faults.str();
}

}  // namespace tessaroxa::jobcompiler::test_support

/*
 * Splits line text at carriage returns and spaces the lines across the element box. The lines are
 * rows, or columns when vertical, with the first one extent in from the starting edge.
 */
#include "geometry/text_lines.h"

namespace tessaroxa::geometry {

namespace {
constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';
}  // namespace

// There is always at least one line, and a trailing return adds an empty one. For example,
// "a\r\nb\r" gives [[0], [3], []].
std::vector<std::vector<int>> SplitTextLines(std::u16string_view text) {
  std::vector<std::vector<int>> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kCarriageReturn) {
      lines.emplace_back();
      if (i + 1 < text.size() && text[i + 1] == kLineFeed) ++i;
      continue;
    }
    lines.back().push_back(static_cast<int>(i));
  }
  return lines;
}

std::vector<LineSegment> LineSegments(const TextBox& box, int lines, double extent,
                                      const LineOptions& options) {
  std::vector<LineSegment> segments;
  if (lines < 1) return segments;
  const double across = options.vertical ? box.right - box.left : box.bottom - box.top;
  double start = options.vertical ? box.left : box.top;
  double sign = 1.0;
  // right_to_left only affects vertical columns, which then start from the right edge; rows always
  // start at the top.
  if (options.vertical && options.right_to_left) {
    start = box.right;
    sign = -1.0;
  }
  segments.reserve(static_cast<std::size_t>(lines));
  for (int i = 0; i < lines; ++i) {
    const double offset =
        lines == 1 ? (across + extent) / 2.0 : extent + i * (across - extent) / (lines - 1);
    const double at = start + sign * offset;
    if (options.vertical) {
      segments.push_back({{at, box.top}, {at, box.bottom}});
    } else {
      segments.push_back({{box.left, at}, {box.right, at}});
    }
  }
  return segments;
}

}  // namespace tessaroxa::geometry

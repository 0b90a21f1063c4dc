// Line text: the text split into lines at carriage returns, and where each line lies in
// the element box.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "geometry/points.h"

namespace tessaroxa::geometry {

// The character indexes of each line. A carriage return ends a line and a line feed right
// after it belongs to the break, so neither is a character of any line.
std::vector<std::vector<int>> SplitTextLines(std::u16string_view text);

struct TextBox {
  double left = 0.0;  // twips
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

struct LineSegment {
  TPointF from;
  TPointF to;
};

struct LineOptions {
  bool vertical = false;       // columns instead of rows
  bool right_to_left = false;  // vertical columns from the right edge
};

// One segment across the whole box per line. The first line lies one reference extent in
// from the starting edge and the last on the far edge; a single line is centred.
std::vector<LineSegment> LineSegments(const TextBox& box, int lines, double extent,
                                      const LineOptions& options);

}  // namespace tessaroxa::geometry

// How many sample items a select box of each drawn style holds.
#pragma once

namespace tessaroxa::controls {

// Styles numbered as the painting library numbers them: 0 plain texts, 1 line box,
// 2 wheel, 3 triangle, 4 arc, 5 frame, 6 locate mode. 0 for the plain style (its items
// are the user's) and for numbers outside the range.
constexpr int SelectBoxItemCount(int style) {
  constexpr int kCounts[] = {0, 5, 7, 4, 3, 8, 9};
  return style >= 0 && style < 7 ? kCounts[style] : 0;
}

}  // namespace tessaroxa::controls

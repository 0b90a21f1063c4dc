// Placement of aligned children inside a parent, as a pure function: the window code
// only applies the bounds it returns.
#pragma once

#include <vector>

namespace tessaroxa::framework {

enum class TAlign { None, Top, Bottom, Left, Right, Client };

struct TRectI {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const TRectI&) const = default;
};

struct TAlignItem {
  TAlign align = TAlign::None;
  TRectI bounds;        // current bounds in the parent's client coordinates
  bool visible = true;  // hidden children take no room
};

// New bounds for every item, in the same order. Top items stack downward from the top
// in their current top order, then bottom items upward, left items rightward, right
// items leftward; client items take what is left. Items with no alignment and hidden
// ones keep their bounds. Sizes never go below zero.
std::vector<TRectI> AlignItems(const TRectI& client, const std::vector<TAlignItem>& items);

}  // namespace tessaroxa::framework

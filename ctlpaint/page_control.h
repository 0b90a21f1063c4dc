// Layout and hit test of the two-tab page control: a grip band on the left, two
// tabs with slanted right edges, and three square icon buttons on the right.
#pragma once

#include <array>
#include <cstdint>

#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

constexpr int kNoPageItem = 255;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A tab: a vertical left edge from `top` to `bottom`, a flat top and a right edge
// that slants at 45 degrees down to `end` on the bottom line.
struct PageTab {
  int left = 0;
  int end = 0;
  int top = 0;
  int bottom = 0;
  int caption_left = 0;

  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Point, 4> Corners() const;
  bool Contains(int x, int y) const;
};

struct PageControlLayout {
  bool has_tabs = false;  // false when the client area is too low for a tab
  std::array<PageTab, 2> tabs;
  int upper_tab = 0;  // the tab drawn last, whose slant lies on top of the other
  bool has_buttons = false;
  std::array<Rect, 3> buttons;  // items 2, 3 and 4, from left to right
};

// The layout of a client area width x height with the grip band `band_width` wide;
// the caption widths are measured in the control's font.
PageControlLayout LayoutPageControl(int width, int height, int band_width, int caption0_width,
                                    int caption1_width, std::uint16_t states);

// 0 or 1 for a tab (the upper one first), 2 to 4 for an icon button, 255 elsewhere.
int PageControlItemAt(const PageControlLayout& layout, int x, int y);

// Where the grip lines of a band lie: one-pixel lines every 2 pixels across the
// middle third of its thickness. The offsets are counted from the band's edge.
struct GripOffsets {
  int first = 0;
  int end = 0;  // exclusive
};
GripOffsets GripLineOffsets(int thickness);

}  // namespace tessaroxa::ctlpaint

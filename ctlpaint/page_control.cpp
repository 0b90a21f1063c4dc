/*
 * Computes the page control's geometry from the client size, band width, caption widths and state
 * word, and hit-tests points against it, with no GDI calls. LayoutPageControl places two
 * overlapping slanted tabs after the grip band and three square buttons against the right edge.
 * PageControlItemAt uses that layout and tests the upper tab first, since the upper tab's slant
 * covers the other tab.
 */
#include "ctlpaint/page_control.h"

#include "ctlpaint/page_buttons.h"

namespace tessaroxa::ctlpaint {

namespace {

constexpr int kTabTop = 4;
constexpr int kCaptionInset = 7;
constexpr int kCaptionPadding = 8;
constexpr int kButtonRightInset = 3;
constexpr int kButtonGap = 4;

// t is the tab height and h half of it. end makes room for the caption, the slant (t), the padding
// and, on a checked tab, the mark (h). For example, left 10, caption 40, t 15, h 7, checked: end =
// 80 and caption_left = 17.
PageTab MakeTab(int left, int caption_width, bool checked, int t, int h) {
  PageTab tab;
  tab.left = left;
  tab.top = kTabTop;
  tab.bottom = kTabTop + t;
  tab.end = left + caption_width + t + kCaptionPadding + (checked ? h : 0);
  tab.caption_left = left + kCaptionInset;
  return tab;
}

bool InRect(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

std::array<Point, 4> PageTab::Corners() const {
  // Moving back by the height from end gives a 45-degree slant.
  const int slant_top = end - (bottom - top);
  return {Point{left, bottom}, Point{left, top}, Point{slant_top, top}, Point{end, bottom}};
}

bool PageTab::Contains(int x, int y) const {
  // Rows are inclusive at both top and bottom, unlike InRect, which excludes right and bottom.
  if (y < top || y > bottom || x < left) return false;
  // The slant runs at 45 degrees, so its x grows by one per row.
  return x <= end - (bottom - top) + (y - top);
}

PageControlLayout LayoutPageControl(int width, int height, int band_width, int caption0_width,
                                    int caption1_width, std::uint16_t states) {
  PageControlLayout layout;
  // A height of 20 gives t = 15 (tab rows 4 to 19) and h = 7. A height of 5 or less gives no tabs.
  const int t = height - 5;
  const int h = t / 2;
  if (t > 0) {
    layout.has_tabs = true;
    const bool checked0 = PageItemState(states, 0) == kPageItemChecked;
    const bool checked1 = PageItemState(states, 1) == kPageItemChecked;
    layout.tabs[0] = MakeTab(band_width, caption0_width, checked0, t, h);
    // The second tab starts h before the first one's end, so the two overlap by half the height.
    layout.tabs[1] = MakeTab(layout.tabs[0].end - h, caption1_width, checked1, t, h);
    // The tab with the higher state is on top: checked (2) over hot (1) over normal (0). On a tie,
    // tab 0 is upper.
    layout.upper_tab = PageItemState(states, 1) > PageItemState(states, 0) ? 1 : 0;
  }
  const int side = height - 2;
  if (side > 0) {
    layout.has_buttons = true;
    int right = width - kButtonRightInset;
    // Squares of side height - 2 at y = 1 are laid from right to left with 4-pixel gaps. For
    // example, width 100 and height 20 give x 79..97, 57..75 and 35..53 for buttons 2, 1 and 0.
    for (int i = 2; i >= 0; --i) {
      layout.buttons[i] = Rect{right - side, 1, right, 1 + side};
      right -= side + kButtonGap;
    }
  }
  return layout;
}

int PageControlItemAt(const PageControlLayout& layout, int x, int y) {
  if (layout.has_tabs) {
    const int upper = layout.upper_tab;
    if (layout.tabs[upper].Contains(x, y)) return upper;
    if (layout.tabs[1 - upper].Contains(x, y)) return 1 - upper;
  }
  if (layout.has_buttons) {
    for (int i = 0; i < 3; ++i) {
      if (InRect(layout.buttons[i], x, y)) return i + 2;
    }
  }
  return kNoPageItem;
}

GripOffsets GripLineOffsets(int thickness) {
  if (thickness <= 0) return {};
  // For example, a thickness of 9 gives offsets 3 to 6.
  return {thickness / 3, 2 * thickness / 3};
}

}  // namespace tessaroxa::ctlpaint

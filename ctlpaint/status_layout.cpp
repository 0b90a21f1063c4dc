/*
 * Computes the rectangles of the system bar's three buttons and of the status bar's panes,
 * keyboard lamps, pane icons and progress bar, using only the sizes passed in. Nothing here draws
 * or measures text: the callers measure texts and pass the widths in. DocumentPanes builds on
 * RowOfPanes. ProgressBlocks takes a fill end such as ProgressFillEnd returns for the same bar
 * rectangle.
 */
#include "ctlpaint/status_layout.h"

#include <algorithm>
#include <cstdint>

#include "common/numeric.h"

namespace tessaroxa::ctlpaint {

bool Contains(const Rect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

Rect SystemBarButton(int index, int width, int height) {
  // The width less 4 pixels of border and gaps is split into three equal buttons. For example,
  // width 64 gives b = 20, so the buttons span x 1-21, 22-42 and 43-63 (right edges excluded), one
  // pixel apart. Any remainder of the division is left over at the right.
  const int b = (width - 4) / 3;
  const int left = 1 + (index - 1) * (b + 1);
  return {left, 1, left + b, height - 1};
}

int SystemBarButtonAt(int x, int y, int width, int height) {
  // The buttons do not overlap, so at most one can match. Points in the 1-pixel gaps or on the
  // border give 0.
  for (int index = 1; index <= 3; ++index) {
    if (Contains(SystemBarButton(index, width, height), x, y)) return index;
  }
  return 0;
}

std::vector<Rect> RowOfPanes(std::span<const int> widths, int height) {
  std::vector<Rect> panes;
  panes.reserve(widths.size());
  // The first pane starts past a square as wide as the bar is high, plus the indent. For example,
  // height 20 puts it at x 36, and a width of 50 puts the next pane at 36 + 50 + 19 = 105.
  int left = height + kFirstPaneIndent;
  for (int width : widths) {
    panes.push_back({left, 2, left + width, height});
    left = panes.back().right + kPaneGap;
  }
  return panes;
}

std::array<Rect, 7> DocumentPanes(const DocumentWidths& widths, int print_pane2_right, int height) {
  // The position width appears twice, so panes 1 and 2 are equally wide. The six entries fill
  // result[0] to result[5].
  const int row[] = {widths.position, widths.position, widths.size,
                     widths.saved,    widths.paper,    widths.printer};
  const std::vector<Rect> panes = RowOfPanes(row, height);
  std::array<Rect, 7> result{};
  std::copy(panes.begin(), panes.end(), result.begin());
  // The seventh pane does not follow the row. It is placed after the right edge the caller gives.
  const int left = print_pane2_right + kPaneGap;
  result[6] = {left, 2, left + widths.printer, height};
  return result;
}

ProgressLayout ProgressBarLayout(int text_width, int bar_width, int width, int height) {
  // This leaves a square of height - 2 at the right end. For example, width 300 and height 20 put
  // the bar's right edge at 282, its top at 4 and its bottom at 18, while the text box spans y 2
  // to 20.
  const int right = width - (height - 2);
  const Rect bar{right - bar_width, 4, right, height - 2};
  return {{bar.left - text_width, 2, bar.left, height}, bar};
}

LampLayout KeyboardLamps(int scroll_label_width, int num_label_width, int width, int height) {
  LampLayout lamps;
  // The scroll lamp is 5 pixels wide and ends height + 2 pixels from the right. For example, width
  // 300 and height 20 give x 273-278 and y 6-16.
  lamps.scroll = {width - height - 7, 6, width - height - 2, height - 4};
  const auto before = [](const Rect& lamp, int label_width) {
    // The next lamp ends 9 pixels plus the label width before the left edge of the previous lamp.
    // With a scroll label 30 wide, the num lamp runs from 229 to 273 - 39 = 234.
    const int right = lamp.left - 9 - label_width;
    return Rect{right - 5, lamp.top, right, lamp.bottom};
  };
  lamps.num = before(lamps.scroll, scroll_label_width);
  lamps.caps = before(lamps.num, num_label_width);
  return lamps;
}

Rect PaneIconBox(int bar_height, int pane_left, int strip_height) {
  // Without a strip the box is 16 square. Otherwise it is the strip height plus 4, so strip 12
  // also gives 16. A box taller than the bar gets a negative top.
  const int size = strip_height > 0 ? strip_height + 4 : 16;
  const int top = (bar_height - size) / 2;
  return {pane_left - 2 - size, top, pane_left - 2, top + size};
}

std::optional<int> ProgressFillEnd(int position, int bar_width, int max, const Rect& bar) {
  if (max <= 0) return std::nullopt;
  // The product is taken in double, so position * bar_width cannot overflow an int. For example,
  // position 50, width 100 and max 200 give share 25, so the end is bar.left + 25. Only the upper
  // bound is clamped, so a negative position can end left of the bar.
  const double share = static_cast<double>(position) * bar_width / max;
  const std::int64_t end = Round(share) + bar.left;
  return static_cast<int>(std::clamp<std::int64_t>(end, INT32_MIN, bar.right - 2));
}

std::vector<Rect> ProgressBlocks(const Rect& bar, int fill_end) {
  std::vector<Rect> blocks;
  const int limit = bar.right - 2;
  // A block is added only while its left edge is at most fill_end and before the limit. The last
  // block is narrowed at the limit. For example, a bar from 100 with fill end 130 gets blocks at
  // 102, 108, 114, 120 and 126.
  for (int left = bar.left + 2; left <= fill_end && left < limit; left += 6) {
    blocks.push_back({left, bar.top + 2, std::min(left + 4, limit), bar.bottom - 2});
  }
  return blocks;
}

}  // namespace tessaroxa::ctlpaint

/*
 * Checks the status-bar geometry helpers against hand-computed rectangles: system-bar buttons and
 * their hit test, pane rows, the progress bar and its fill, keyboard lamps and pane icons.
 * ProgressFillEnd's result feeds ProgressBlocks, so both are checked in that order.
 */
#include "ctlpaint/status_layout.h"

#include <gtest/gtest.h>

namespace tessaroxa::ctlpaint {
namespace {

TEST(SystemBarTest, ButtonsOfA56PixelBar) {
  EXPECT_EQ(SystemBarButton(1, 56, 18), (Rect{1, 1, 18, 17}));
  EXPECT_EQ(SystemBarButton(2, 56, 18), (Rect{19, 1, 36, 17}));
  EXPECT_EQ(SystemBarButton(3, 56, 18), (Rect{37, 1, 54, 17}));
  struct Case {
    int x, y, index;
  };
  // Right and bottom edges are exclusive, and 0 means no button: x 18, 36 and 54 and y 17 all
  // miss.
  const Case cases[] = {{20, 5, 2}, {1, 1, 1},  {17, 16, 1}, {18, 5, 0}, {19, 5, 2}, {36, 5, 0},
                        {37, 5, 3}, {53, 5, 3}, {54, 5, 0},  {5, 0, 0},  {5, 17, 0}, {0, 5, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SystemBarButtonAt(c.x, c.y, 56, 18), c.index) << c.x << "," << c.y;
  }
}

TEST(StatusPanesTest, RowStartsAfterTheArrowAndKeepsGaps) {
  // The first pane starts at 38 and each later one 19 past the previous right edge (68 + 19 = 87);
  // the zero width still takes its gap.
  const int widths[] = {30, 0, 12, 7};
  const std::vector<Rect> panes = RowOfPanes(widths, 22);
  ASSERT_EQ(panes.size(), 4u);
  EXPECT_EQ(panes[0], (Rect{38, 2, 68, 22}));
  EXPECT_EQ(panes[1], (Rect{87, 2, 87, 22}));
  EXPECT_EQ(panes[2], (Rect{106, 2, 118, 22}));
  EXPECT_EQ(panes[3], (Rect{137, 2, 144, 22}));
}

TEST(StatusPanesTest, SavedPaneKeepsTheWidthOfModified) {
  // Pane 1 repeats pane 0's 40 rather than taking 100, and pane 6 reuses the last width 60,
  // starting at 300 + 19 = 319.
  DocumentWidths widths{40, 100, 45, 90, 60};
  const auto panes = DocumentPanes(widths, 300, 20);
  EXPECT_EQ(panes[0], (Rect{36, 2, 76, 20}));
  EXPECT_EQ(panes[1], (Rect{95, 2, 135, 20}));
  EXPECT_EQ(panes[2], (Rect{154, 2, 254, 20}));
  EXPECT_EQ(panes[3], (Rect{273, 2, 318, 20}));
  EXPECT_EQ(panes[4], (Rect{337, 2, 427, 20}));
  EXPECT_EQ(panes[5], (Rect{446, 2, 506, 20}));
  EXPECT_EQ(panes[6], (Rect{319, 2, 379, 20}));  // after the print layout's second pane
}

TEST(StatusPanesTest, ProgressBarBeforeTheRightArrow) {
  const ProgressLayout layout = ProgressBarLayout(50, 100, 600, 22);
  EXPECT_EQ(layout.bar, (Rect{480, 4, 580, 20}));
  EXPECT_EQ(layout.text, (Rect{430, 2, 480, 22}));
}

TEST(StatusPanesTest, LampsFromTheRight) {
  const LampLayout lamps = KeyboardLamps(30, 28, 600, 22);
  EXPECT_EQ(lamps.scroll, (Rect{571, 6, 576, 18}));
  EXPECT_EQ(lamps.num, (Rect{527, 6, 532, 18}));   // 571 - 9 - 30 = 532
  EXPECT_EQ(lamps.caps, (Rect{485, 6, 490, 18}));  // 527 - 9 - 28 = 490
}

TEST(StatusPanesTest, IconSquareLeftOfThePane) {
  // The square is the height minus 6 on a side and ends two pixels left of x 100.
  EXPECT_EQ(PaneIconBox(22, 100, 12), (Rect{82, 3, 98, 19}));
  EXPECT_EQ(PaneIconBox(22, 100, 0), (Rect{82, 3, 98, 19}));
  EXPECT_EQ(PaneIconBox(30, 100, 20), (Rect{74, 3, 98, 27}));
  EXPECT_TRUE(Contains(PaneIconBox(22, 100, 12), 82, 3));
  EXPECT_FALSE(Contains(PaneIconBox(22, 100, 12), 98, 10));
}

TEST(ProgressTest, HalfwayFillsBlocksUpToTheMiddle) {
  const Rect bar{200, 4, 300, 20};
  const std::optional<int> end = ProgressFillEnd(50, 100, 100, bar);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(*end, 250);
  // Blocks step 6 from 2 inside the bar and are 4 wide, so (250 - 202) / 6 + 1 = 9.
  const std::vector<Rect> blocks = ProgressBlocks(bar, *end);
  ASSERT_EQ(blocks.size(), 9u);  // at 202, 208, ..., 250
  EXPECT_EQ(blocks.front(), (Rect{202, 6, 206, 18}));
  EXPECT_EQ(blocks.back(), (Rect{250, 6, 254, 18}));
}

TEST(ProgressTest, EndsAndRounding) {
  const Rect bar{0, 0, 100, 10};
  struct Case {
    int position, bar_width, max;
    std::optional<int> end;
  };
  // Expected ends are position times width over max: 1 x 5 / 2 = 2.5 gives 2 and 3 x 5 / 2 = 7.5
  // gives 8; a max of zero or below yields no end.
  const Case cases[] = {
      {0, 100, 100, 0},
      {100, 100, 100, 98},  // capped at right - 2
      {1, 5, 2, 2},
      {3, 5, 2, 8},  // 2.5 and 7.5 round to even
      {200, 100, 100, 98},
      {5, 100, 0, std::nullopt},
      {5, 100, -3, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressFillEnd(c.position, c.bar_width, c.max, bar), c.end) << c.position;
  }
  // The full bar: the last block is cut at right - 2.
  const std::vector<Rect> blocks = ProgressBlocks(Rect{0, 0, 24, 10}, 22);
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks.back(), (Rect{20, 2, 22, 8}));
  // An end of 1 lies before the first block at 2.
  EXPECT_TRUE(ProgressBlocks(Rect{0, 0, 100, 10}, 1).empty());
}

}  // namespace
}  // namespace tessaroxa::ctlpaint

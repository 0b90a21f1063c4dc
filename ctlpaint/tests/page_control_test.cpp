// The page control's tabs, icon buttons and hit test, and the grip line band.
#include "ctlpaint/page_control.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaroxa::ctlpaint;

std::uint16_t Word(int s0, int s1, int s2 = 0, int s3 = 0, int s4 = 0) {
  return static_cast<std::uint16_t>(s0 | (s1 << 2) | (s2 << 4) | (s3 << 6) | (s4 << 8));
}

// A client area 300 x 25 with a band 10 wide: t = 20, h = 10, tabs from y 4 to 24.
constexpr int kWidth = 300;
constexpr int kHeight = 25;
constexpr int kBand = 10;

TEST(PageControlLayoutTest, TabsByCaptionAndCheckedState) {
  struct Case {
    std::uint16_t states;
    int end0;
    int left1;
    int end1;
    int upper;
  };
  // Widths: caption + t + 8 (+ h when checked); tab 1 starts h before tab 0's end.
  const Case cases[] = {
      {Word(0, 0), 10 + 30 + 28, 58, 58 + 40 + 28, 0},
      {Word(2, 0), 10 + 30 + 28 + 10, 68, 68 + 40 + 28, 0},
      {Word(0, 2), 10 + 30 + 28, 58, 58 + 40 + 28 + 10, 1},
      {Word(0, 1), 68, 58, 126, 1},  // hot lies over normal
      {Word(1, 1), 68, 58, 126, 0},  // a tie keeps tab 0 on top
  };
  for (const Case& c : cases) {
    const PageControlLayout layout = LayoutPageControl(kWidth, kHeight, kBand, 30, 40, c.states);
    ASSERT_TRUE(layout.has_tabs);
    EXPECT_EQ(layout.tabs[0].left, kBand);
    EXPECT_EQ(layout.tabs[0].end, c.end0) << c.states;
    EXPECT_EQ(layout.tabs[1].left, c.left1) << c.states;
    EXPECT_EQ(layout.tabs[1].end, c.end1) << c.states;
    EXPECT_EQ(layout.upper_tab, c.upper) << c.states;
    EXPECT_EQ(layout.tabs[0].caption_left, kBand + 7);
  }
  const auto corners = LayoutPageControl(kWidth, kHeight, kBand, 30, 40, 0).tabs[0].Corners();
  EXPECT_EQ(corners[0], (Point{10, 24}));
  EXPECT_EQ(corners[1], (Point{10, 4}));
  EXPECT_EQ(corners[2], (Point{48, 4}));
  EXPECT_EQ(corners[3], (Point{68, 24}));
}

TEST(PageControlLayoutTest, IconButtonsFromTheRight) {
  const PageControlLayout layout = LayoutPageControl(kWidth, kHeight, kBand, 30, 40, 0);
  ASSERT_TRUE(layout.has_buttons);
  EXPECT_EQ(layout.buttons[2], (Rect{274, 1, 297, 24}));  // 3 inside, H - 2 square
  EXPECT_EQ(layout.buttons[1], (Rect{247, 1, 270, 24}));  // 4 further left
  EXPECT_EQ(layout.buttons[0], (Rect{220, 1, 243, 24}));
}

TEST(PageControlLayoutTest, HitTest) {
  struct Case {
    std::uint16_t states;
    int x;
    int y;
    int item;
  };
  const Case cases[] = {
      {0, 12, 10, 0},          {0, 5, 10, 255},  // the grip band
      {0, 12, 2, 255},                           // above the tabs
      {0, 48, 4, 0},                             // tab 0's top right corner
      {0, 49, 4, 255},                           // just right of it at the top
      {0, 63, 9, 1},                             // tab 1, right of tab 0's slant
      {0, 62, 20, 0},                            // low in the overlap: tab 0 lies on top
      {Word(0, 2), 62, 20, 1},                   // tab 1 checked lies on top
      {0, 57, 20, 0},                            // left of tab 1: only tab 0
      {0, 113, 24, 1},                           // tab 1's bottom line
      {0, 280, 10, 4},         {0, 250, 10, 3},
      {0, 220, 1, 2},          {0, 243, 10, 255},  // the gap between buttons
      {0, 298, 10, 255},
  };
  for (const Case& c : cases) {
    const PageControlLayout layout = LayoutPageControl(kWidth, kHeight, kBand, 30, 40, c.states);
    EXPECT_EQ(PageControlItemAt(layout, c.x, c.y), c.item) << c.x << "," << c.y;
  }
}

TEST(PageControlLayoutTest, LowClientArea) {
  // Below 6 pixels there is no tab; below 3 no button either.
  for (int height : {-4, 0, 2, 5}) {
    const PageControlLayout layout = LayoutPageControl(kWidth, height, kBand, 30, 40, 0);
    EXPECT_FALSE(layout.has_tabs) << height;
    EXPECT_EQ(layout.has_buttons, height > 2) << height;
    for (int y = -1; y <= 6; ++y) {
      for (int x : {0, 12, 60}) EXPECT_EQ(PageControlItemAt(layout, x, y), kNoPageItem) << height;
    }
  }
}

TEST(GripLinesTest, MiddleThird) {
  struct Case {
    int thickness;
    GripOffsets expected;
  };
  const Case cases[] = {{12, {4, 8}}, {9, {3, 6}}, {2, {0, 1}}, {0, {0, 0}}, {-3, {0, 0}}};
  for (const Case& c : cases) {
    const GripOffsets g = GripLineOffsets(c.thickness);
    EXPECT_EQ(g.first, c.expected.first) << c.thickness;
    EXPECT_EQ(g.end, c.expected.end) << c.thickness;
  }
}

}  // namespace

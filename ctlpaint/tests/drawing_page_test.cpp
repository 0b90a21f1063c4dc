// Grid cells, the grid lines a clip box needs, and the printable-area test.
#include "ctlpaint/drawing_page.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace tessaroxa::ctlpaint;

TEST(GridCellTest, ByZoomAndScale) {
  EXPECT_DOUBLE_EQ(GridCell(3.78, 50), 37.8);
  EXPECT_DOUBLE_EQ(GridCell(3.78, 51), 18.9);
  EXPECT_EQ(GridCell(0, 100), 0);
  EXPECT_EQ(GridCell(-2, 100), 0);
  EXPECT_EQ(GridCell(std::numeric_limits<double>::quiet_NaN(), 100), 0);
  EXPECT_EQ(GridCell(std::numeric_limits<double>::infinity(), 100), 0);
}

TEST(GridLineRangeTest, ClipWidenedByOneLineWithinTheArray) {
  struct Case {
    int low;
    int high;
    double cell;
    int count;
    IndexRange expected;
  };
  const Case cases[] = {
      {0, 100, 20, 50, {0, 6}},       // -1 clipped to 0; 100 / 20 + 1
      {45, 99, 20, 50, {1, 5}},       // trunc(2.25) - 1, trunc(4.95) + 1
      {900, 1200, 20, 50, {44, 49}},  // the last line is 49
      {2000, 3000, 20, 50, {}},       // past every line
      {0, 100, 0, 50, {}},            // no cell, no grid
      {0, 100, 20, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GridLineRange(c.low, c.high, c.cell, c.count), c.expected) << c.low << ".." << c.high;
  }
}

TEST(PrintableLinesNeededTest, OnlyWhenTheClipReachesTheLines) {
  const Rect printable{10, 10, 200, 300};
  EXPECT_FALSE(PrintableLinesNeeded({20, 20, 100, 100}, printable));
  EXPECT_FALSE(PrintableLinesNeeded({11, 11, 199, 299}, printable));
  EXPECT_TRUE(PrintableLinesNeeded({10, 20, 100, 100}, printable));
  EXPECT_TRUE(PrintableLinesNeeded({20, 20, 200, 100}, printable));
  EXPECT_TRUE(PrintableLinesNeeded({0, 0, 500, 500}, printable));
}

}  // namespace

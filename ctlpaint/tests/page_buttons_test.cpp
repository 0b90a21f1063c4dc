// The page control's state word.
#include "ctlpaint/page_buttons.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaroxa::ctlpaint;

// A state word from the five items' states, item 0 first.
std::uint16_t Word(int s0, int s1, int s2, int s3, int s4, unsigned high = 0) {
  return static_cast<std::uint16_t>(s0 | (s1 << 2) | (s2 << 4) | (s3 << 6) | (s4 << 8) |
                                    (high << 10));
}

TEST(PageButtonsTest, Clicks) {
  struct Case {
    int item;
    std::uint16_t before;
    std::uint16_t after;
  };
  const Case cases[] = {
      {0, Word(0, 0, 0, 0, 0), Word(2, 0, 0, 0, 0)},
      {0, Word(2, 0, 0, 0, 0), Word(1, 0, 0, 0, 0)},  // again: hot, no tab checked
      {1, Word(2, 0, 0, 0, 0), Word(0, 2, 0, 0, 0)},  // a tab clears the other tab
      {3, Word(2, 0, 2, 0, 0), Word(2, 0, 2, 2, 0)},  // a button only itself
      {3, Word(2, 0, 0, 2, 0), Word(2, 0, 0, 1, 0)},
      {0, Word(0, 1, 0, 0, 0, 0x3F), Word(2, 0, 0, 0, 0, 0x3F)},  // high bits kept
      {5, Word(1, 2, 0, 0, 1), Word(1, 2, 0, 0, 1)},
      {255, Word(1, 2, 0, 0, 1), Word(1, 2, 0, 0, 1)},
      {-1, Word(1, 2, 0, 0, 1), Word(1, 2, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageStatesOnClick(c.item, c.before), c.after) << c.item << " on " << c.before;
  }
}

TEST(PageButtonsTest, MouseMoves) {
  struct Case {
    int item;
    std::uint16_t before;
    std::uint16_t after;
  };
  const Case cases[] = {
      {3, Word(1, 0, 1, 2, 0), Word(0, 0, 0, 2, 0)},  // checked: only the hot marks go
      {2, Word(1, 2, 0, 0, 1), Word(0, 2, 1, 0, 0)},
      {7, Word(1, 2, 0, 0, 1, 0x15), Word(0, 2, 0, 0, 0, 0x15)},
      {255, Word(0, 0, 0, 0, 1), Word(0, 0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageStatesOnMouseMove(c.item, c.before), c.after) << c.item << " on " << c.before;
  }
}

TEST(PageButtonsTest, CheckedState) {
  EXPECT_EQ(PageStatesWithChecked(true, Word(0, 2, 0, 0, 0), 0), Word(2, 0, 0, 0, 0));
  EXPECT_EQ(PageStatesWithChecked(false, Word(1, 2, 0, 0, 0), 0), Word(0, 0, 0, 0, 0));
  EXPECT_EQ(PageStatesWithChecked(true, Word(2, 0, 1, 0, 0), 4), Word(2, 0, 1, 0, 2));
  EXPECT_EQ(PageStatesWithChecked(true, Word(2, 0, 1, 0, 0), 9), Word(2, 0, 1, 0, 0));
  EXPECT_EQ(PageStatesWithChecked(true, Word(2, 0, 1, 0, 0), 300), Word(2, 0, 1, 0, 0));
  EXPECT_EQ(PageItemState(Word(0, 0, 0, 2, 0), 3), kPageItemChecked);
  EXPECT_EQ(PageItemState(Word(3, 3, 3, 3, 3, 0x3F), 8), kPageItemNormal);
}

}  // namespace

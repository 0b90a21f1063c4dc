// The scroll box's deltas, content rectangle and stacking.
#include "controls/scroll_rules.h"

#include <gtest/gtest.h>

namespace tessaroxa::controls {
namespace {

// Each arrow moves the content by the given step, from the cursor block or the number pad alike.
// The sign is the opposite of the arrow's direction on screen: left gives +32 on x and right gives
// −32. Keys with no direction give nullopt rather than a zero delta.
TEST(ScrollRulesTest, KeysScrollTowardsTheArrow) {
  const struct {
    unsigned key;
    std::optional<TScrollDeltaXY> delta;
  } cases[] = {
      {0x25, TScrollDeltaXY{32, 0}},  {0x64, TScrollDeltaXY{32, 0}},   // left, pad 4
      {0x26, TScrollDeltaXY{0, 32}},  {0x68, TScrollDeltaXY{0, 32}},   // up, pad 8
      {0x27, TScrollDeltaXY{-32, 0}}, {0x66, TScrollDeltaXY{-32, 0}},  // right, pad 6
      {0x28, TScrollDeltaXY{0, -32}}, {0x62, TScrollDeltaXY{0, -32}},  // down, pad 2
      {0x65, std::nullopt},           {'A', std::nullopt},             // pad 5, a letter
  };
  for (const auto& c : cases) EXPECT_EQ(KeyScrollDelta(c.key, 32), c.delta) << c.key;
}

// Buttons 0 and 1 move by the whole width (300) and buttons 2 and 3 by the whole height (200),
// each pair with opposite signs. kBandExtra and kBandNone give nullopt, so callers can tell "no
// scroll" from a zero move.
TEST(ScrollRulesTest, BandButtonsScrollAPageAndTheRestNothing) {
  EXPECT_EQ(BandScrollDelta(0, 300, 200), (TScrollDeltaXY{300, 0}));
  EXPECT_EQ(BandScrollDelta(1, 300, 200), (TScrollDeltaXY{-300, 0}));
  EXPECT_EQ(BandScrollDelta(2, 300, 200), (TScrollDeltaXY{0, 200}));
  EXPECT_EQ(BandScrollDelta(3, 300, 200), (TScrollDeltaXY{0, -200}));
  EXPECT_EQ(BandScrollDelta(kBandExtra, 300, 200), std::nullopt);
  EXPECT_EQ(BandScrollDelta(kBandNone, 300, 200), std::nullopt);
}

// With neither of the last two flags set, the step goes to y. Either flag sends it to x. The first
// argument picks the sign: true gives +32, false gives −32.
TEST(ScrollRulesTest, WheelScrollsHorizontallyWhenTheChildrenFitOrCtrlOrRightButton) {
  EXPECT_EQ(WheelScrollDelta(true, 32, false, false), (TScrollDeltaXY{0, 32}));
  EXPECT_EQ(WheelScrollDelta(false, 32, false, false), (TScrollDeltaXY{0, -32}));
  EXPECT_EQ(WheelScrollDelta(true, 32, true, false), (TScrollDeltaXY{32, 0}));
  EXPECT_EQ(WheelScrollDelta(false, 32, false, true), (TScrollDeltaXY{-32, 0}));
}

TEST(ScrollRulesTest, ContentRectIsInflatedByTheSpacingAndOnePixelLessTallAboveOne) {
  const TBoxRect children{10, 20, 110, 220};
  EXPECT_EQ(ScrollContentRect(children, 0), children);
  EXPECT_EQ(ScrollContentRect(children, 1), (TBoxRect{9, 19, 111, 221}));
  // Above a spacing of 1, the vertical inflation is one less than the horizontal. Spacing 5 gives
  // 10−5=5 and 110+5=115 across, but 20−4=16 and 220+4=224 down. Spacing 1 still inflates all four
  // sides evenly.
  EXPECT_EQ(ScrollContentRect(children, 5), (TBoxRect{5, 16, 115, 224}));
}

TEST(ScrollRulesTest, StackedChildrenStartOneAboveTheSpacingAndKeepTheGap) {
  // The first top is the spacing minus one (6−1=5). Each next top adds the previous height and the
  // spacing: 5+30+6=41, then 41+10+6=57. A zero-height last child still gets a top.
  EXPECT_EQ(StackedTops({30, 10, 0}, 6), (std::vector<int>{5, 41, 57}));
  EXPECT_TRUE(StackedTops({}, 6).empty());
}

TEST(ScrollRulesTest, AnAxisFiresWhenItsContentMovedOrItsPositionChanged) {
  const auto none = ScrollEventsFor({0, 0}, 10, 20, 10, 20);
  EXPECT_FALSE(none.horizontal || none.vertical);
  const auto moved = ScrollEventsFor({-5, 0}, 10, 20, 10, 20);
  EXPECT_TRUE(moved.horizontal);
  EXPECT_FALSE(moved.vertical);
  // With no delta, only the vertical event fires, because the fourth argument (0) differs from the
  // second (20). A position change alone is enough to fire an axis.
  const auto positioned = ScrollEventsFor({0, 0}, 10, 20, 10, 0);
  EXPECT_FALSE(positioned.horizontal);
  EXPECT_TRUE(positioned.vertical);
}

}  // namespace
}  // namespace tessaroxa::controls

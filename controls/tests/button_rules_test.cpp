// The button and heading heights, the button's mouse states and the dialogs' strip.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controls/button_rules.h"

namespace tessaroxa::controls {
namespace {

// The expected heights sit 10 above the text height, or 8 above it for a small button: 13 gives 23
// or 21, and 16 gives 26. An empty caption returns the current height unchanged.
TEST(ButtonRulesTest, HeightsFollowTheCaptionsText) {
  struct Case {
    int textHeight;
    bool empty, small;
    int current, expected;
  } cases[] = {
      {13, false, false, 40, 23},
      {13, false, true, 40, 21},
      {16, false, false, 23, 26},
      // No caption: the button keeps its height.
      {13, true, false, 40, 40},
      {13, true, true, 17, 17},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ButtonHeight(c.textHeight, c.empty, c.small, c.current), c.expected)
        << c.textHeight << " empty " << c.empty << " small " << c.small;
  // With its second argument true, a zero height comes back as 13. With false, 19 stays 19.
  EXPECT_EQ(TileLabelHeight(0, true), 13);
  EXPECT_EQ(TileLabelHeight(19, false), 19);
}

// Leaving while the button is held drops the look to Normal but keeps Pressed true. The later
// release outside then reports no click and clears Pressed.
TEST(ButtonRulesTest, AReleaseAfterLeavingIsNoClick) {
  ButtonMouseModel m;
  m.Enter(true);
  EXPECT_EQ(m.State(), TButtonMouse::Hot);
  m.LeftDown();
  EXPECT_EQ(m.State(), TButtonMouse::Down);
  m.Leave();
  EXPECT_EQ(m.State(), TButtonMouse::Normal);
  EXPECT_TRUE(m.Pressed());
  EXPECT_FALSE(m.LeftUp());
  EXPECT_EQ(m.State(), TButtonMouse::Normal);
  EXPECT_FALSE(m.Pressed());
}

// Re-entering while Pressed restores Down. The release over the button then counts as a click and
// leaves it Hot, since the pointer is still on it.
TEST(ButtonRulesTest, ComingBackWithTheButtonHeldIsDownAgainAndClicks) {
  ButtonMouseModel m;
  m.Enter(true);
  m.LeftDown();
  m.Leave();
  m.Enter(true);
  EXPECT_EQ(m.State(), TButtonMouse::Down);
  EXPECT_TRUE(m.LeftUp());
  EXPECT_EQ(m.State(), TButtonMouse::Hot);
  // A disabled button does not light up.
  ButtonMouseModel off;
  off.Enter(false);
  EXPECT_EQ(off.State(), TButtonMouse::Normal);
}

// Traced offsets: left is the list's right plus 3 (403), top is the list's bottom plus 6 (266),
// right is the client's right minus 6 (594), and bottom is the combo's bottom plus 2 (353).
TEST(DialogStripTest, PlacedFromTheDialogsControls) {
  const TRectI client{0, 0, 600, 400};
  const TRectI list{10, 40, 400, 260};
  const TRectI combo{80, 330, 380, 351};
  EXPECT_EQ(DialogStripOnShow(client, list, combo), (TRectI{403, 266, 594, 353}));
  // A dialog without those controls (empty rectangles) gets no inverted strip.
  const TRectI none = DialogStripOnShow(client, TRectI{}, TRectI{});
  // Right and bottom are never left below left and top. The combo's bottom 0 plus 2 gives 2, which
  // is raised to the top of 6.
  EXPECT_EQ(none, (TRectI{3, 6, 594, 6}));
  EXPECT_EQ(DialogStripOnShow(TRectI{}, list, TRectI{}), (TRectI{403, 266, 403, 266}));

  // The strip keeps its 191 x 87 size and moves by 20 and 40. That puts its left 3 past 420 and
  // its top 6 below 300.
  const TRectI moved = DialogStripOnResize(TRectI{403, 266, 594, 353}, 420, 300);
  EXPECT_EQ(moved, (TRectI{423, 306, 614, 393}));
}

// Values round to the nearest whole dot (599.5 gives 600). Anything below 1, including zero,
// negatives and NaN, comes back as 1.
TEST(DialogStripTest, TheResolutionIsAtLeastOneDotPerInch) {
  struct Case {
    double value;
    int expected;
  } cases[] = {{96, 96}, {599.5, 600}, {0.4, 1}, {0, 1}, {-5, 1},
               {std::numeric_limits<double>::quiet_NaN(), 1}};
  for (const Case& c : cases) EXPECT_EQ(DialogResolution(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace tessaroxa::controls

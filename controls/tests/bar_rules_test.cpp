// The system bar's and the status bar's rules.
#include "controls/bar_rules.h"

#include <gtest/gtest.h>

namespace tessaroxa::controls {
namespace {

// A height of 18 gives a width of 52. A hover reports its button unless a different button is
// held, and only buttons 1 and 2 hide the bar.
TEST(SystemBarRulesTest, WidthHotButtonAndHiding) {
  EXPECT_EQ(SystemBarWidth(18), 52);
  EXPECT_EQ(SystemBarHotButton(2, 0), 2);
  EXPECT_EQ(SystemBarHotButton(2, 2), 2);
  EXPECT_EQ(SystemBarHotButton(3, 2), 0);  // another button is held
  EXPECT_EQ(SystemBarHotButton(0, 1), 0);
  EXPECT_TRUE(SystemBarHidesOnClick(1));
  EXPECT_TRUE(SystemBarHidesOnClick(2));
  EXPECT_FALSE(SystemBarHidesOnClick(3));
  EXPECT_FALSE(SystemBarHidesOnClick(0));
}

TEST(StatusBarRulesTest, EachLayoutHasItsOwnClickableIcons) {
  // Collects the events in table order, because the vectors are compared element by element.
  auto events = [](TStatusLayout layout) {
    std::vector<TStatusEvent> list;
    for (const TPaneIcon& icon : ClickableIcons(layout)) list.push_back(icon.event);
    return list;
  };
  using E = TStatusEvent;
  EXPECT_EQ(events(TStatusLayout::Normal), (std::vector<E>{E::Email, E::HomePage, E::Brandmint}));
  EXPECT_EQ(events(TStatusLayout::Document), (std::vector<E>{E::SaveFile, E::PageSetup, E::Print}));
  EXPECT_EQ(events(TStatusLayout::Print), (std::vector<E>{E::PageSetup, E::PrintNow}));
}

// For a bar of width 400 and height 22, the left square covers x 2 to 17 and y 2 to 19. The point
// at x 18, the one at y 20 and the one at x 1 fall outside it. The right square covers x 382 to
// 397, and x 200 lies between the two squares.
TEST(StatusBarRulesTest, EndSquaresExcludeTheirRightAndBottomEdges) {
  const int w = 400, h = 22;
  const struct {
    int x, y;
    bool in;
  } cases[] = {
      {2, 2, true},   {17, 19, true},  {18, 10, false}, {10, 20, false}, {1, 10, false},
      {382, 2, true}, {397, 19, true}, {398, 10, false}, {381, 10, false}, {200, 10, false},
  };
  // Each failure prints its point, so the failing edge is visible.
  for (const auto& c : cases) EXPECT_EQ(InEndSquare(c.x, c.y, w, h), c.in) << c.x << "," << c.y;
}

}  // namespace
}  // namespace tessaroxa::controls

/*
 * Checks the frame's pure layout arithmetic with tables of cases and worked numbers. The cases
 * cover spreading menu items to a tool bar's edge, the zoom box's entries and how its text is
 * read, which buttons fit, when a rubber band moves floating windows aside, and where windows are
 * hidden and docked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "designer/frame_layout.h"

namespace tessaroxa::designer {
namespace {

TEST(SpreadMenuTest, ReachesTheToolBarEdgeOnlyWhenTheItemsAreShorter) {
  struct Case {
    std::vector<int> widths;
    int edge;
    int spacing;
    int barWidth;
  };
  // Where the items fit, the spacing is the room left over divided among the gaps, rounded up, and
  // barWidth is the edge plus 12: for example, 61 over 3 gaps gives 21, ending the items at 223.
  const Case cases[] = {
      {{40, 40, 40, 40}, 220, 20, 232},  // 60 left over, 3 gaps: no remainder
      {{40, 40, 40, 40}, 221, 21, 233},  // 61 over 3 gaps: one more pixel a gap
      {{40, 40, 40, 40}, 160, 0, 172},   // the sum at the edge
      {{40, 40, 40, 40}, 150, 0, 166},   // above it: the items' own width
      {{50}, 300, 0, 312},               // one item has no gap to spread
      {{}, 100, 0, 112},
  };
  for (const Case& c : cases) {
    const MenuSpread spread = SpreadMenu(c.widths, c.edge);
    EXPECT_EQ(spread.spacing, c.spacing) << "edge " << c.edge;
    EXPECT_EQ(spread.barWidth, c.barWidth) << "edge " << c.edge;
  }
}

TEST(SpreadMenuTest, TenItemsReachAtLeastTheEdge) {
  for (int edge = 300; edge < 700; edge += 7) {
    const std::vector<int> widths{31, 29, 50, 44, 38, 36, 47, 52, 41, 27};
    const MenuSpread spread = SpreadMenu(widths, edge);
    // The ten widths sum to 395 with nine gaps between them; edge 405, for example, leaves 10 over
    // 9 gaps, spacing 2, right 413.
    const int right = 395 + 9 * spread.spacing;
    if (edge > 395) {
      EXPECT_GE(right, edge);
      EXPECT_LT(right, edge + 9);
    }
  }
}

TEST(ZoomEntriesTest, TwentyEightStepsWithOneHundredPercentThird) {
  const auto entries = ZoomEntries();
  ASSERT_EQ(entries.size(), 28u);
  EXPECT_EQ(entries[0], L"25%");
  EXPECT_EQ(entries[kNormalZoomEntry], L"100%");
  // Steps of 50 run from 500% to 800%, then steps of 100 to 1000%.
  EXPECT_EQ(entries[19], L"500%");
  EXPECT_EQ(entries[20], L"550%");
  EXPECT_EQ(entries[25], L"800%");
  EXPECT_EQ(entries[26], L"900%");
  EXPECT_EQ(entries[27], L"1000%");
  for (const auto& entry : entries) EXPECT_EQ(ZoomOfBoxText(entry), std::stoi(entry));
}

TEST(ZoomOfBoxTextTest, AnythingButANumberFitsThePageWidth) {
  struct Case {
    const wchar_t* text;
    int zoom;
  };
  // A leading plus and trailing text after the digits are taken, but a letter before the percent
  // sign, full-width digits or a number beyond int fall back to kFitPageWidth.
  const Case cases[] = {
      {L"250%", 250},        {L"abc", kFitPageWidth},          {L"", kFitPageWidth},
      {L"%", kFitPageWidth}, {L"99999999999%", kFitPageWidth}, {L"75x", 75},
      {L"12a%", kFitPageWidth}, {L"１００%", kFitPageWidth},    {L"+40%", 40},
  };
  for (const Case& c : cases) EXPECT_EQ(ZoomOfBoxText(c.text), c.zoom) << "text " << c.text;
}

TEST(ItemsInsideTest, AButtonShowsOnlyWhenItFitsWholly) {
  const std::vector<int> widths{23, 23, 8, 23};
  EXPECT_EQ(ItemsInside(widths, 77), (std::vector<bool>{true, true, true, true}));
  // The widths sum to 77, so at 76 the last button would end one pixel outside.
  EXPECT_EQ(ItemsInside(widths, 76), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(ItemsInside(widths, 0), (std::vector<bool>{false, false, false, false}));
}

TEST(RubberBandTest, OnlyABandAboveSixtyFourSquarePixelsMovesTheWindowsAside) {
  struct Case {
    int width, height;
    bool moves;
  };
  // An area of exactly 64 does not move them but 72 does; a side over 16 moves them even at 17 x
  // 1, and -8 x 9 shows sizes count without their sign.
  const Case cases[] = {{8, 8, false},  {8, 9, true},  {9, 8, true},  {16, 4, false},
                        {16, 5, true},  {17, 1, true}, {1, 17, true}, {0, 0, false},
                        {-8, -8, false}, {-8, 9, true}};
  for (const Case& c : cases)
    EXPECT_EQ(RubberBandMovesFloatingWindows(c.width, c.height), c.moves)
        << c.width << " x " << c.height;
}

TEST(MoveFloatingWindowAsideTest, GoesOffTheScreenAndComesBackToItsPlace) {
  const FloatingPlace start{120, 0};
  const FloatingPlace aside = MoveFloatingWindowAside(start, 200, false);
  // Aside puts the left edge at minus the width minus 10.
  EXPECT_EQ(aside.left, -210);
  EXPECT_EQ(aside.keptLeft, 120);
  // Hiding again keeps the place it had on the screen.
  EXPECT_EQ(MoveFloatingWindowAside(aside, 200, false).keptLeft, 120);
  const FloatingPlace back = MoveFloatingWindowAside(aside, 200, true);
  EXPECT_EQ(back.left, 120);
  // A window on the screen is left where it is when shown.
  EXPECT_EQ(MoveFloatingWindowAside(start, 200, true).left, 120);
  // One partly off the left edge is still on the screen and goes aside.
  EXPECT_EQ(MoveFloatingWindowAside({-150, 0}, 200, false).keptLeft, -150);
}

TEST(DockPositionTest, PaletteTopLeftPropertyWindowTopRight) {
  const DockRect frame{0, 0, 1000, 700}, client{0, 90, 1000, 680};
  int left = 500, top = 500;
  DockPosition(kDockTopLeft, frame, client, 120, left, top);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 90);
  left = 500, top = 500;
  DockPosition(kDockTopRight, frame, client, 120, left, top);
  EXPECT_EQ(left, 880);
  EXPECT_EQ(top, 90);
  left = 500, top = 500;
  // Another dock value leaves left as given and still sets top.
  DockPosition(1, frame, client, 120, left, top);
  EXPECT_EQ(left, 500);
  EXPECT_EQ(top, 90);
}

}  // namespace
}  // namespace tessaroxa::designer

#include "ctlpaint/mdi_frame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessaroxa::ctlpaint {
namespace {

TEST(MdiGridTest, StepByResolution) {
  EXPECT_EQ(GridStep(96), 8);
  EXPECT_EQ(GridStep(120), 10);
  EXPECT_EQ(GridStep(11), 0);
  EXPECT_TRUE(GridLines(800, 600, 0).empty());
}

TEST(MdiGridTest, LinesOfAn800By600Client) {
  const std::vector<GridLine> lines = GridLines(800, 600, 8);
  const auto horizontal =
      std::count_if(lines.begin(), lines.end(), [](const GridLine& s) { return s.y1 == s.y2; });
  EXPECT_EQ(horizontal, 74);
  EXPECT_EQ(static_cast<long>(lines.size()) - horizontal, 99);
  EXPECT_EQ(lines[0], (GridLine{0, 8, 800, 8}));
  EXPECT_EQ(lines[1], (GridLine{8, 0, 8, 600}));
  EXPECT_EQ(lines.back(), (GridLine{792, 0, 792, 600}));
}

TEST(MdiShortcutsTest, WordsAndClearing) {
  using Words = std::array<std::uint16_t, 5>;
  EXPECT_EQ(EditShortcuts(1), (Words{0x405A, 0x4043, 0x4058, 0x4056, 0x002E}));
  EXPECT_EQ(EditShortcuts(7), EditShortcuts(1));
  EXPECT_EQ(EditShortcuts(0), Words{});
  EXPECT_EQ(EditShortcuts(-1), Words{});
}

}  // namespace
}  // namespace tessaroxa::ctlpaint

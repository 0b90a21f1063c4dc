/*
 * Checks the table that turns a key into a move. Arrow keys step 5 and the pad's 4, 6, 8 and 2
 * step 1. With Ctrl the steps shrink to 0.1 and 0.02, a fiftieth of each. Keys outside the table
 * give no move in either Ctrl state and are not reported as nudge keys.
 */
#include "designer/nudge_table.h"

#include <gtest/gtest.h>

namespace tessaroxa::designer {
namespace {

// Left and up are negative, right and down positive; only one axis moves per key.
TEST(NudgeTableTest, EachKeyMovesItsWayByItsStep) {
  const struct {
    unsigned key;
    bool ctrl;
    Nudge move;
  } cases[] = {
      {kKeyLeft, false, {-5, 0}}, {kKeyRight, false, {5, 0}},   {kKeyUp, false, {0, -5}},
      {kKeyDown, false, {0, 5}},  {kKeyPad4, false, {-1, 0}},   {kKeyPad6, false, {1, 0}},
      {kKeyPad8, false, {0, -1}}, {kKeyPad2, false, {0, 1}},    {kKeyRight, true, {0.1, 0}},
      {kKeyUp, true, {0, -0.1}},  {kKeyPad8, true, {0, -0.02}}, {kKeyPad6, true, {0.02, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " ctrl " << c.ctrl);
    const std::optional<Nudge> move = NudgeFor(c.key, c.ctrl);
    // Asserted so that move is never dereferenced when empty.
    ASSERT_TRUE(move.has_value());
    // EXPECT_DOUBLE_EQ allows the few units of rounding that 0.1 and 0.02 carry as doubles.
    EXPECT_DOUBLE_EQ(move->dx, c.move.dx);
    EXPECT_DOUBLE_EQ(move->dy, c.move.dy);
    EXPECT_TRUE(IsNudgeKey(c.key));
  }
}

TEST(NudgeTableTest, OtherKeysDoNothing) {
  // Home, Page Down, the pad's 5 and the digit 8 of the main keys.
  for (unsigned key : {0x24u, 0x22u, 0x65u, 0x38u, 0x0Du, 0u}) {
    // Refused both with and without Ctrl, so Ctrl cannot turn an unlisted key into a move.
    EXPECT_FALSE(NudgeFor(key, false).has_value()) << key;
    EXPECT_FALSE(NudgeFor(key, true).has_value()) << key;
    EXPECT_FALSE(IsNudgeKey(key)) << key;
  }
}

}  // namespace
}  // namespace tessaroxa::designer

/*
 * Checks the fixed layout of key rectangles, hit testing in which a rectangle's right and bottom
 * edges lie outside it, and the events and result word produced for each key with caps on and off.
 */
#include "resourcelibs/tapgrid/key_actions.h"

#include <gtest/gtest.h>

namespace tessaroxa::tapgrid {
namespace {

TEST(KeyLayout, RectanglesFollowTheRowsAndSpecialKeys) {
  const KeyBounds keys = StandardKeyBounds();
  struct Case {
    int key;
    KeyRect rect;
  };
  // Rows start at top 4, 43, 82, 121 and 160, each 37 pixels high. Ordinary keys are 36 wide with
  // a 2-pixel gap, so key 0 spans 4 to 40 and key 1 spans 42 to 78. Keys 48 to 51 are the wider
  // special keys.
  const Case cases[] = {
      {0, {4, 4, 40, 41}},       {1, {42, 4, 78, 41}},       {14, {536, 4, 572, 41}},
      {15, {62, 43, 98, 80}},    {26, {480, 43, 516, 80}},   {27, {81, 82, 117, 119}},
      {37, {461, 82, 497, 119}}, {38, {100, 121, 136, 158}}, {47, {442, 121, 478, 158}},
      {48, {4, 82, 79, 119}},    {49, {150, 160, 380, 197}}, {50, {499, 82, 572, 119}},
      {51, {518, 43, 572, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(keys[c.key], c.rect);
  }
}

TEST(KeyActions, KeyAtLeavesRightAndBottomEdgesOutside) {
  const KeyBounds keys = StandardKeyBounds();
  struct Case {
    int x;
    int y;
    int key;
  };
  // Point (40,20) misses because key 0's right edge 40 is outside it and key 1 starts at 42. Point
  // (4,41) misses because it lies on key 0's bottom edge, above the next row at 43.
  const Case cases[] = {{4, 4, 0},     {39, 40, 0},    {40, 20, 255}, {41, 20, 255},
                        {42, 4, 1},    {3, 4, 255},    {4, 41, 255},  {200, 170, 49},
                        {518, 43, 51}, {571, 118, 50}, {70, 90, 48},  {-5, -5, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(KeyAt(c.x, c.y, keys.data(), kHighKeyIndex), c.key);
  }
  // Keys above the highest index given are not searched.
  EXPECT_EQ(KeyAt(200, 170, keys.data(), 48), kNoKey);
}

TEST(KeyActions, ShiftWrapsDigitAndSymbolKeysWhileCapsIsOn) {
  using Events = std::vector<KeyEvent>;
  struct Case {
    int key;
    bool caps;
    Events down;
    Events up;
    std::uint16_t result;
  };
  // With caps on, digit and symbol keys are wrapped in shift (0x10): pressed first and released
  // last. Letters go alone. The result puts 0x01 in the high byte here and the sent code in the
  // low byte, as in 0x0131 for '1'. Key 51 sends code 0 and yields 0.
  const Case cases[] = {
      {1, true, {{0x10, true}, {'1', true}}, {{'1', false}, {0x10, false}}, 0x0131},
      {1, false, {{'1', true}}, {{'1', false}}, 0x0031},
      {15, true, {{'Q', true}}, {{'Q', false}}, 0x0151},
      {47, true, {{0x10, true}, {0xBF, true}}, {{0xBF, false}, {0x10, false}}, 0x01BF},
      {48, true, {{0x14, true}}, {{0x14, false}}, 0x0114},
      {51, true, {{0, true}}, {{0, false}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(KeyDownEvents(c.key, c.caps), c.down);
    EXPECT_EQ(KeyUpEvents(c.key, c.caps), c.up);
    EXPECT_EQ(KeyResult(c.key, c.caps, kHighKeyIndex), c.result);
  }
  EXPECT_FALSE(IsSendableKey(255, kHighKeyIndex));
  // An index past 51 is refused even when high_index would allow it.
  EXPECT_FALSE(IsSendableKey(52, 60));
  EXPECT_TRUE(IsSendableKey(51, 51));
}

}  // namespace
}  // namespace tessaroxa::tapgrid

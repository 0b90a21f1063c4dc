/*
 * Checks the paint helpers' arithmetic against worked values: rectangle ordering, case-blind list
 * search, centring or clamping of content offsets, scroll deltas with and without a visible bar,
 * control metric formulas, the edit text box and open array counts. Most tests run a table of
 * cases through one call and print the inputs when a case fails.
 */
#include "ctlpaint/paint_values.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace tessaroxa::ctlpaint {
namespace {

TEST(OrderRectTest, SwapsOnlyReversedSides) {
  struct Case {
    Rect in;
    Rect out;
    bool swapped;
  };
  // Fields run left, top, right, bottom: the first case has left above right, the second top above
  // bottom, the third both; ordered or zero-size rects stay as they are and report false.
  const Case cases[] = {
      {{10, 5, 0, 20}, {0, 5, 10, 20}, true}, {{0, 20, 10, 5}, {0, 5, 10, 20}, true},
      {{10, 20, 0, 5}, {0, 5, 10, 20}, true}, {{0, 5, 10, 20}, {0, 5, 10, 20}, false},
      {{3, 3, 3, 3}, {3, 3, 3, 3}, false},
  };
  for (const Case& c : cases) {
    Rect r = c.in;
    EXPECT_EQ(OrderRect(r), c.swapped);
    EXPECT_EQ(r, c.out);
  }
}

TEST(FindIgnoringCaseTest, FindsFirstEqualEntry) {
  const std::array<std::u16string_view, 3> list = {u"ABC", u"def", u"abc"};
  // Both ABC and abc match, and the lower index 0 is returned.
  EXPECT_EQ(FindIgnoringCase(u"abc", list), 0);
  EXPECT_EQ(FindIgnoringCase(u"DEF", list), 1);
  EXPECT_EQ(FindIgnoringCase(u"ab", list), -1);
  EXPECT_EQ(FindIgnoringCase(u"abc", std::span<const std::u16string_view>()), -1);
}

TEST(ClampedContentOffsetTest, CentresOrClamps) {
  struct Case {
    int client, content, offset, expected;
  };
  // Content 50 in client 100 sits at (100 - 50) / 2 = 25 and 51 at 49 / 2 = 24; larger content
  // keeps its offset within [100 - 300, 0], so -250 becomes -200 and 40 becomes 0.
  const Case cases[] = {
      {100, 50, -7, 25},  // fits: centred whatever the offset
      {100, 51, 0, 24},   // div truncates
      {100, 300, -250, -200}, {100, 300, 40, 0},
      {100, 300, -120, -120}, {100, 100, 5, 0},  // exactly fits: kept within [0, 0]
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClampedContentOffset(c.client, c.content, c.offset), c.expected)
        << c.client << " " << c.content << " " << c.offset;
  }
}

TEST(ScrollAxisDeltaTest, VisibleBarTakesTheRequest) {
  int pos = 30;
  // With the bar shown, position 30 takes the whole request of 20 and drops to 10, and nothing is
  // left to return.
  EXPECT_EQ(ScrollAxisDelta(0, 100, 0, 500, true, pos, 20), 0);
  EXPECT_EQ(pos, 10);
}

TEST(ScrollAxisDeltaTest, ClampsWithoutBar) {
  struct Case {
    int content_low, content_high, request, expected;
  };
  // Client [0, 100].
  const Case cases[] = {
      {-50, 150, -80, -50},                      // high edge stops at the client's
      {-50, 150, -20, -20}, {-50, 150, 80, 50},  // low edge stops at the client's
      {-50, 150, 10, 10},   {10, 90, 30, 0},     // content fits
      {0, 300, 0, 0},                            // no request
  };
  // Without a bar pos stays 7 and the request is cut: -80 on [-50, 150] becomes -50, putting the
  // high edge at 150 - 50 = 100; 80 becomes 50, putting the low edge at 0.
  for (const Case& c : cases) {
    int pos = 7;
    EXPECT_EQ(ScrollAxisDelta(0, 100, c.content_low, c.content_high, false, pos, c.request),
              c.expected);
    EXPECT_EQ(pos, 7);
  }
}

TEST(MetricFormulasTest, WorkedValues) {
  // An odd width rounds up to the next even one.
  EXPECT_EQ(EvenButtonWidth(17), 18);
  EXPECT_EQ(EvenButtonWidth(16), 16);
  EXPECT_EQ(SpinEditHeight(1, 13, 16), 4 + 13 + 3 + 1);
  EXPECT_EQ(SpinEditHeight(1, 24, 16), 4 + 24 + 4 + 1);
  EXPECT_EQ(ComboItemHeight(1, 16, 3), 2 + 16 - 3 + 2);
  EXPECT_EQ(CheckBoxSide(15, 5), 15);
  EXPECT_EQ(CheckBoxSide(15, 6), 13);
  EXPECT_EQ(CheckBoxSide(20, 10), 16);
  // Both widths equal 13 + 40 + 5; both heights equal the taller of box and text plus 2.
  EXPECT_EQ(CheckBoxExtent({13, 13}, {40, 11}), (Size{58, 15}));
  EXPECT_EQ(CheckBoxExtent({13, 13}, {40, 16}), (Size{58, 18}));
}

TEST(EditTextBoxTest, FlatAndSunkenEdits) {
  // The right edge is 82 either way; only the insets and the height differ between flat and
  // sunken.
  EXPECT_EQ(EditTextBox(120, 21, 13, true, 30), (Rect{1, 1, 82, 22}));
  EXPECT_EQ(EditTextBox(120, 21, 13, false, 30), (Rect{3, 4, 82, 18}));
}

TEST(OpenArrayCountTest, HighIndexToCount) {
  // Any high index below zero means an empty array, not a negative count.
  EXPECT_EQ(OpenArrayCount(-1), 0);
  EXPECT_EQ(OpenArrayCount(-5), 0);
  EXPECT_EQ(OpenArrayCount(0), 1);
  EXPECT_EQ(OpenArrayCount(4), 5);
}

}  // namespace
}  // namespace tessaroxa::ctlpaint

/*
 * Checks SplitTextLines, which groups a UTF-16 string's character indices into lines, and
 * LineSegments, which spreads a count of guide lines across a text box, against cases worked by
 * hand.
 */
#include "geometry/text_lines.h"

#include <gtest/gtest.h>

namespace tessaroxa::geometry {
namespace {

using Lines = std::vector<std::vector<int>>;

// Break characters take an index but belong to no line: in "AB\r\nCD" the CR is 2 and the skipped
// LF is 3, so "C" is 4.
TEST(TextLinesTest, SplitsAtCarriageReturnsAndSkipsTheLineFeedAfterOne) {
  const struct {
    std::u16string text;
    Lines lines;
  } cases[] = {
      {u"AB\rCD", {{0, 1}, {3, 4}}},  // "C" is character 3
      {u"AB\r\nCD", {{0, 1}, {4, 5}}},
      {u"A\nB", {{0, 1, 2}}},  // a line feed alone is a character
      {u"\r", {{}, {}}},
      {u"", {{}}},
      {u"\r\r\n", {{}, {}, {}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text.size();
  }
}

// Three lines in a box 600 tall with an extent of 60: the first sits one extent below the top
// (260), the last on the bottom (800), and (800 - 260) / 2 = 270 lies between neighbours.
TEST(TextLinesTest, LinesSpreadFromOneExtentInToTheFarEdge) {
  const TextBox box{100, 200, 1100, 800};
  const std::vector<LineSegment> rows = LineSegments(box, 3, 60, {});
  ASSERT_EQ(rows.size(), 3u);
  const double ys[] = {260, 530, 800};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(rows[i].from.y, ys[i]);
    EXPECT_DOUBLE_EQ(rows[i].to.y, ys[i]);
    EXPECT_DOUBLE_EQ(rows[i].from.x, 100);
    EXPECT_DOUBLE_EQ(rows[i].to.x, 1100);
  }
  const std::vector<LineSegment> single = LineSegments(box, 1, 60, {});
  EXPECT_DOUBLE_EQ(single[0].from.y, 200 + (600 + 60) / 2.0);

  const std::vector<LineSegment> columns = LineSegments(box, 2, 60, {true, false});
  EXPECT_DOUBLE_EQ(columns[0].from.x, 160);
  EXPECT_DOUBLE_EQ(columns[1].from.x, 1100);
  EXPECT_DOUBLE_EQ(columns[0].from.y, 200);
  EXPECT_DOUBLE_EQ(columns[0].to.y, 800);
  const std::vector<LineSegment> right_to_left = LineSegments(box, 2, 60, {true, true});
  EXPECT_DOUBLE_EQ(right_to_left[0].from.x, 1040);
  EXPECT_DOUBLE_EQ(right_to_left[1].from.x, 100);

  // A box smaller than the extent has no room: the lines still come, in reverse.
  const std::vector<LineSegment> cramped = LineSegments({0, 0, 10, 10}, 2, 60, {});
  // With a height of 10 the first line would fall at 60, so the last line (10) lies above it.
  EXPECT_DOUBLE_EQ(cramped[1].from.y, 10);
  EXPECT_TRUE(LineSegments(box, 0, 60, {}).empty());
}

}  // namespace
}  // namespace tessaroxa::geometry

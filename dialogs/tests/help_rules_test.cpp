/*
 * Checks the help window's pure rules: which topic numbers select a label (0 to 12 as they stand,
 * anything above none), the page name built from the number, and the pixel plan of the topic
 * column and its pointer mark, for newer and for older Windows.
 */
#include "dialogs/help_rules.h"

#include <gtest/gtest.h>

namespace tessaroxa::dialogs {
namespace {

TEST(HelpRulesTest, TopicsOutsideTheListSelectNothing) {
  EXPECT_EQ(HelpTopicIndex(0), 0);
  EXPECT_EQ(HelpTopicIndex(10), 10);
  EXPECT_EQ(HelpTopicIndex(12), 12);
  for (const std::uint32_t topic : {13u, 255u, 65535u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(HelpTopicIndex(topic)) << topic;
  }
  EXPECT_EQ(HelpPageName(10), L"H10");
  EXPECT_EQ(HelpPageName(0), L"H0");
}

TEST(HelpRulesTest, ColumnSpacingByWindowsVersion) {
  // Rows are 20 pixels apart from 39 on newer Windows and 23 apart from 42 on older; the client
  // width adds 7 + 592 to the first argument.
  const HelpColumn now = HelpTopicColumn(15, true);
  EXPECT_EQ(now.left, 13);
  EXPECT_EQ(now.tops[0], 39);
  EXPECT_EQ(now.tops[1], 39 + 20);
  EXPECT_EQ(now.tops[12], 39 + 12 * 20);
  const HelpColumn before = HelpTopicColumn(15, false);
  EXPECT_EQ(before.tops[0], 42);
  EXPECT_EQ(before.tops[1], 42 + 23);
  EXPECT_EQ(HelpClientWidth(80, 15), 80 + 7 + 592);
}

TEST(HelpRulesTest, MarkPointsAtTheLabelFromItsLeft) {
  const auto mark = HelpTopicMark(13, 39, 15);
  EXPECT_EQ(mark[0].x, 13 - 7 - 2);
  EXPECT_EQ(mark[0].y, 39);
  EXPECT_EQ(mark[1].y, 54);
  EXPECT_EQ(mark[2].x, 11);
  EXPECT_EQ(mark[2].y, 39 + 7);
}

}  // namespace
}  // namespace tessaroxa::dialogs

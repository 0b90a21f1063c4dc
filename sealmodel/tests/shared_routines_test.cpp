/*
 * Tests for small shared routines: bar-to-carriage-return text conversion, clamped insertion and
 * bounded deletion in point lists, the cursor clip that keeps a grabbed rect inside an area, and
 * which element attribute codes are journaled.
 */
#include "sealmodel/attribute_codes.h"
#include "sealmodel/shared_routines.h"

#include <gtest/gtest.h>

namespace tessaroxa::sealmodel {
namespace {

TEST(SharedRoutinesTest, Texts) {
  EXPECT_EQ(BarToNewline(L"a|b||c"), L"a\rb\r\rc");
}

TEST(SharedRoutinesTest, PointListsInsertClampedAndDeleteInside) {
  geometry::TPoints points{{1, 1}, {2, 2}};
  // Positions below zero insert at the front and positions past the end append: 99 lands at index
  // 4 of the four-point list.
  EXPECT_EQ(InsertPointAt(points, -1, {0, 0}), 0);
  EXPECT_EQ(InsertPointAt(points, 3, {3, 3}), 3);
  EXPECT_EQ(InsertPointAt(points, 99, {4, 4}), 4);
  EXPECT_EQ(points, (geometry::TPoints{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
  // With five points, 5 is one past the last index, so nothing is deleted.
  EXPECT_FALSE(DeletePointAt(points, 5));
  EXPECT_FALSE(DeletePointAt(points, -1));
  EXPECT_TRUE(DeletePointAt(points, 1));
  EXPECT_EQ(points.size(), 4u);
}

TEST(SharedRoutinesTest, CursorClipKeepsTheGrabbedRectInside) {
  // Clip right and bottom lie one past the last cursor position: grabbed 5 in, the rect reaches x
  // 100 at cursor 85, so right is 86; grabbed 2 down, it reaches y 50 at cursor 42, so bottom is
  // 43.
  const IntRect area{0, 0, 100, 50};
  // A 20 x 10 rect at (30, 20) grabbed at (35, 22): the cursor may go 30 left, 50 right.
  EXPECT_EQ(CursorClipForRect(area, {30, 20, 50, 30}, 35, 22), (IntRect{5, 2, 86, 43}));
  // Wider than the area: that axis stays where it is.
  EXPECT_EQ(CursorClipForRect(area, {-10, 20, 120, 30}, 35, 22), (IntRect{35, 2, 36, 43}));
}

TEST(AttributeCodesTest, WhichElementCodesAreJournaled) {
  for (int code = 0; code < 256; ++code) {
    // The codes never journaled are 0 to 4, 75 to 79 and 200; every other code up to 255 is.
    const bool never = code <= 4 || (code >= 75 && code <= 79) || code == 200;
    EXPECT_EQ(IsJournaledElementCode(code), !never) << code;
  }
}

}  // namespace
}  // namespace tessaroxa::sealmodel

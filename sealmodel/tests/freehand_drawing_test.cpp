// What a finished freehand drawing keeps and becomes, and which drag a press starts.
#include "sealmodel/freehand_drawing.h"

#include <gtest/gtest.h>

#include "geometry/element_kind.h"

namespace tessaroxa::sealmodel {
namespace {

// BezierPointCount keeps the largest count of the form 3k + 1 not above the clicked count: 4 to 6
// give 4, 7 to 9 give 7, 10 gives 10, fewer than 4 give 0. PlanFinish is passed clicked + 1
// because its list also holds the moving end.
TEST(FreehandDrawingTest, TheBezierCutKeepsTheLargestThreeKPlusOne) {
  // Clicked points, without the moving end.
  const int expected[] = {0, 0, 0, 0, 4, 4, 4, 7, 7, 7, 10};
  for (int clicked = 0; clicked <= 10; ++clicked) {
    EXPECT_EQ(BezierPointCount(clicked), expected[clicked]) << clicked;
    EXPECT_EQ(PlanFinish(3, clicked + 1).keep, clicked <= 1 ? 0 : expected[clicked]) << clicked;
    EXPECT_FALSE(PlanFinish(6, clicked + 1).keepDrawing);
  }
}

TEST(FreehandDrawingTest, APolylineGoesOnAfterEachFinishedOne) {
  struct Case {
    int mode, listSize, keep;
    bool keepDrawing;
  };
  // Mode 1 keeps every point but the moving end and goes on drawing once two points were clicked;
  // modes 2 and 4 keep the same count yet end the drawing.
  const Case cases[] = {
      {1, 0, 0, false},  // finished with nothing: the drawing ends
      {1, 2, 0, false},  // one clicked point
      {1, 3, 2, true},
      {1, 6, 5, true},
      {2, 3, 2, false},
      {4, 4, 3, false},
  };
  for (const Case& c : cases) {
    const FinishPlan plan = PlanFinish(c.mode, c.listSize);
    EXPECT_EQ(plan.keep, c.keep) << c.mode << " " << c.listSize;
    EXPECT_EQ(plan.keepDrawing, c.keepDrawing) << c.mode << " " << c.listSize;
  }
}

TEST(FreehandDrawingTest, ModesBecomeTheirElements) {
  struct Case {
    int mode, kind;
    std::uint32_t mask;
    bool textPath;
  };
  const Case cases[] = {
      {1, geometry::ekPath, 0, false},      {2, geometry::ekPath, 0x40, false},
      {3, geometry::ekPath, 0x10, false},   {4, geometry::ekPathText, 0, true},
      {5, geometry::ekPathText, 0x10, true}, {6, geometry::ekPathText, 0x800, true},
  };
  for (const Case& c : cases) {
    const DrawnElement e = DrawnElementOf(c.mode);
    EXPECT_EQ(e.kind, c.kind) << c.mode;
    EXPECT_EQ(e.styleMask, c.mask) << c.mode;
    EXPECT_EQ(e.textPath, c.textPath) << c.mode;
  }
  // Mode 7 inserts a point, and the point index is carried in the high word: 3 × 65536 + 7 gives
  // index 3.
  EXPECT_TRUE(IsInsertPointMode(7));
  EXPECT_EQ(InsertPointIndex(7), 0);
  EXPECT_EQ(InsertPointIndex(3 * 65536 + 7), 3);
  EXPECT_FALSE(IsInsertPointMode(6));
  // 15 / 3.78 = 3.968..., giving 3968 microns; a negative pixel count keeps its sign.
  EXPECT_EQ(PixelToMicrons(15, 3.78), 3968);
  EXPECT_EQ(PixelToMicrons(-15, 3.78), -3968);
}

TEST(FreehandDrawingTest, OnlyAllConditionsMoveTheElementInsteadOfTheSeal) {
  // Only this combination returns false; each line below flips one argument, and every flip drags
  // the whole seal.
  EXPECT_FALSE(DragsWholeSeal(true, false, true, true, true));
  EXPECT_TRUE(DragsWholeSeal(false, false, true, true, true));
  EXPECT_TRUE(DragsWholeSeal(true, true, true, true, true));
  EXPECT_TRUE(DragsWholeSeal(true, false, false, true, true));
  EXPECT_TRUE(DragsWholeSeal(true, false, true, false, true));  // no live display: the seal
  EXPECT_TRUE(DragsWholeSeal(true, false, true, true, false));
}

}  // namespace
}  // namespace tessaroxa::sealmodel

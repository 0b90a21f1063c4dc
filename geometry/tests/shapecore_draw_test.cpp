// The drawing entry points as an importer calls them.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/shapecore.h"
#include "geometry/tests/section_win.h"

namespace tessaroxa::geometry {
namespace {

// FilmDraw inverts a width-by-height rectangle from the origin, so 0x123456 becomes 0xEDCBA9
// (0xFFFFFF minus each channel); the red argument plays no part in the result.
TEST(ShapecoreDrawTest, FilmDrawInvertsTheWholeRectangleAndUndoesItself) {
  SectionCanvas canvas(32, 12, 10);
  ASSERT_TRUE(canvas.ok());
  canvas.Fill(0x123456);
  ASSERT_TRUE(FilmDraw(canvas.dc(), 10, 8, RGB(255, 0, 0)));
  EXPECT_EQ(canvas.CountNot(0x123456), 10 * 8);
  EXPECT_EQ(canvas.At(0, 0), 0xEDCBA9u);
  EXPECT_EQ(canvas.At(9, 7), 0xEDCBA9u);  // the last column and row
  // The pixels just right of and just below the rectangle show that width 10 and height 8 are
  // exclusive bounds.
  EXPECT_EQ(canvas.At(10, 7), 0x123456u);
  EXPECT_EQ(canvas.At(9, 8), 0x123456u);
  // A second identical call inverts the same pixels back, which is why the count of changed pixels
  // drops to zero.
  ASSERT_TRUE(FilmDraw(canvas.dc(), 10, 8, RGB(255, 0, 0)));
  EXPECT_EQ(canvas.CountNot(0x123456), 0);

  // A null DC, a zero width and a negative height are each refused before anything is painted.
  EXPECT_FALSE(FilmDraw(nullptr, 10, 8, 0));
  EXPECT_FALSE(FilmDraw(canvas.dc(), 0, 8, 0));
  EXPECT_FALSE(FilmDraw(canvas.dc(), 10, -1, 0));
  EXPECT_EQ(canvas.CountNot(0x123456), 0);
}

TEST(ShapecoreDrawTest, ShapeBoundsFromTheGeometryOrTheRegion) {
  // From the geometry alone the box comes out 100 by 50 pixels; these are the values this array
  // yields.
  const double g[] = {254, 7, 7, 40, 30, 1.25, -0.25, 10, 5, 1, 0, 0, 0, 0, 0, 0};
  RECT r{};
  GetShapeBounds(g, 15, nullptr, 0, &r);
  EXPECT_EQ(r.left, 162);
  EXPECT_EQ(r.top, 123);
  EXPECT_EQ(r.right, 262);
  EXPECT_EQ(r.bottom, 173);

  HRGN rgn = CreateRectRgn(3, 4, 30, 40);
  // For kinds 10 and 22 the region's box is reported instead of the box computed from the
  // geometry.
  for (int kind : {10, 22}) {
    r = RECT{};
    GetShapeBounds(g, 15, rgn, kind, &r);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.bottom, 40);
  }
  // DeleteGDIObject takes the handle by address and clears it, so a repeated call sees null and
  // still succeeds.
  HGDIOBJ handle = rgn;
  EXPECT_TRUE(DeleteGDIObject(&handle));
  EXPECT_EQ(handle, nullptr);
  EXPECT_TRUE(DeleteGDIObject(&handle));  // a zero handle: nothing to do
}

TEST(ShapecoreDrawTest, ValueRoutines) {
  EXPECT_EQ(MaxF(2, 1), 2);
  EXPECT_EQ(MinF(2, 1), 1);
  // With equal values both give the second argument: +0 and -0 tell them apart.
  EXPECT_TRUE(std::signbit(MaxF(0.0, -0.0)));
  EXPECT_TRUE(std::signbit(MinF(0.0, -0.0)));
  EXPECT_TRUE(EqualPoint(POINT{3, -4}, POINT{3, -4}));
  EXPECT_FALSE(EqualPoint(POINT{3, -4}, POINT{3, 4}));
}

}  // namespace
}  // namespace tessaroxa::geometry

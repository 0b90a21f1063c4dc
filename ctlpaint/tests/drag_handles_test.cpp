// Grip drags, colours, cursors and hit test.
#include "ctlpaint/drag_handles.h"

#include <gtest/gtest.h>

namespace {

using tessaroxa::ctlpaint::DragHandleColor;
using tessaroxa::ctlpaint::DragHandleCursor;
using tessaroxa::ctlpaint::DragHandleMoved;
using tessaroxa::ctlpaint::PointInGripEllipse;
using tessaroxa::ctlpaint::Rect;

struct DragCase {
  int kind;
  int dx;
  int dy;
  Rect expected;
  bool flipped;
};

TEST(DragHandleMovedTest, EveryKindOnTheSquare) {
  const Rect square{0, 0, 100, 100};
  const DragCase cases[] = {
      {0, 5, 5, {5, 5, 100, 100}, false},
      {0, 150, 0, {100, 0, 150, 100}, true},
      {1, 5, 7, {0, 7, 100, 100}, false},
      {2, 5, 7, {0, 7, 105, 100}, false},
      {3, 5, 7, {0, 0, 105, 100}, false},
      {4, 5, 7, {0, 0, 105, 107}, false},
      {5, 5, 7, {0, 0, 100, 107}, false},
      {6, 5, 7, {5, 0, 100, 107}, false},
      {7, 5, 7, {5, 0, 100, 100}, false},
      {8, 5, 7, {5, 7, 105, 107}, false},
      {11, -5, 7, {-5, 7, 95, 107}, false},
      {12, 10, 10, {10, 10, 90, 90}, false},
      {13, 5, 7, {0, 7, 100, 93}, false},
      {14, 5, 7, {-5, 7, 105, 93}, false},
      {15, 5, 7, {-5, 0, 105, 100}, false},
      {16, 5, 7, {-5, -7, 105, 107}, false},
      {17, 5, 7, {0, -7, 100, 107}, false},
      {18, 5, 7, {5, -7, 95, 107}, false},
      {19, 5, 7, {5, 0, 95, 100}, false},
      {20, 5, 7, {0, 7, 100, 93}, false},
      {21, 5, 7, {0, 7, 100, 93}, false},
      {22, 5, 7, {-5, 0, 105, 100}, false},
      {23, 5, 7, {0, -7, 100, 107}, false},
      {24, 5, 7, {0, -7, 100, 107}, false},
      {25, 5, 7, {5, 0, 95, 100}, false},
      {26, 5, 7, {5, 7, 105, 107}, false},
      {30, 5, 7, {5, 7, 105, 107}, false},
      // Past the middle a symmetric grip turns the box inside out.
      {12, 60, 0, {40, 0, 60, 100}, true},
      {5, 0, -130, {0, -30, 100, 0}, true},
  };
  for (const DragCase& c : cases) {
    bool flipped = !c.flipped;
    EXPECT_EQ(DragHandleMoved(square, c.kind, c.dx, c.dy, flipped), c.expected)
        << "kind " << c.kind << " by (" << c.dx << ", " << c.dy << ")";
    EXPECT_EQ(flipped, c.flipped) << "kind " << c.kind;
  }
}

TEST(DragHandleColorTest, GroupsAndSchemes) {
  struct Case {
    int kind;
    std::uint32_t scheme0;
    std::uint32_t scheme1;
  };
  // COLORREF: 0x00BBGGRR.
  const Case cases[] = {
      {0, 0x1010FF, 0xFF1010},  {7, 0x1010FF, 0xFF1010},  {8, 0x006060, 0x606000},
      {11, 0x006060, 0x606000}, {12, 0xC00070, 0x1080A0}, {19, 0xC00070, 0x1080A0},
      {20, 0x204080, 0x804020}, {25, 0x204080, 0x804020}, {26, 0x10FF10, 0xFF10FF},
      {40, 0x10FF10, 0xFF10FF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DragHandleColor(c.kind, 0), c.scheme0) << c.kind;
    EXPECT_EQ(DragHandleColor(c.kind, 1), c.scheme1) << c.kind;
  }
}

TEST(DragHandleCursorTest, ByKind) {
  const int expected[] = {-8, -7, -6, -9, -8, -7, -6, -9, 7,  7,  7,  7,  -8, -7,
                          -6, -9, -8, -7, -6, -9, -7, -7, -9, -7, -7, -9, 7,  20};
  for (int kind = 0; kind <= 27; ++kind) {
    EXPECT_EQ(DragHandleCursor(kind), expected[kind]) << kind;
  }
  EXPECT_EQ(DragHandleCursor(1000), 20);
}

TEST(PointInGripEllipseTest, InscribedEllipse) {
  EXPECT_TRUE(PointInGripEllipse(10, 10, 5, 5));
  EXPECT_TRUE(PointInGripEllipse(10, 10, 0, 5));
  EXPECT_TRUE(PointInGripEllipse(10, 10, 5, 10));
  EXPECT_FALSE(PointInGripEllipse(10, 10, 0, 0));  // corner of the box, outside
  EXPECT_FALSE(PointInGripEllipse(10, 10, 9, 1));
  EXPECT_FALSE(PointInGripEllipse(10, 10, 11, 5));
  EXPECT_TRUE(PointInGripEllipse(20, 4, 18, 2));  // wide ellipse
  EXPECT_FALSE(PointInGripEllipse(20, 4, 18, 0));
  EXPECT_FALSE(PointInGripEllipse(0, 10, 0, 5));
  EXPECT_FALSE(PointInGripEllipse(10, -1, 5, 0));
  EXPECT_TRUE(PointInGripEllipse(2000000000, 2000000000, 1000000000, 1000000000));
}

}  // namespace

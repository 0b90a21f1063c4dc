/*
 * Checks where the seal and element grips sit in pixels, how big they are at a given DPI, which of
 * them a press or the element's kind hides, and what hint, confinement and click each one has. The
 * grip list is indexed by grip kind: 0–7 are the seal frame, 8–11 the seal's move grips, 12–19 the
 * element frame, 20–25 a text's character cell, 26 the element move grip, and from 27 on one grip
 * per path point. LayoutGrips builds the whole list from a GripScene, while GripVisible and
 * GripShowsHint answer for a single kind. SealBoxFromDrag turns a dragged pixel frame back into
 * the seal's millimetre box.
 */
#include "sealmodel/grip_layout.h"

#include <gtest/gtest.h>

namespace tessaroxa::sealmodel {
namespace {

TEST(GripLayoutTest, SizesAtTwoResolutions) {
  const struct {
    int dpi, grip, text, path;
  } cases[] = {{96, 7, 5, 9}, {120, 9, 7, 11}};
  for (const auto& c : cases) {
    // A first argument of 0 or 26 gives the plain side, 20 or 25 the text side, and 27 the path
    // side: 7, 5 and 9 pixels at 96 DPI, 9, 7 and 11 at 120.
    EXPECT_EQ(GripSide(0, c.dpi), c.grip) << c.dpi;
    EXPECT_EQ(GripSide(26, c.dpi), c.grip) << c.dpi;
    EXPECT_EQ(GripSide(20, c.dpi), c.text) << c.dpi;
    EXPECT_EQ(GripSide(25, c.dpi), c.text) << c.dpi;
    EXPECT_EQ(GripSide(27, c.dpi), c.path) << c.dpi;
  }
  // At 96 DPI the path mask is 9 pixels normal and hovered, and 11 pressed.
  const PathMaskSides masks = PathMaskSidesAt(96);
  EXPECT_EQ(masks.normal, 9);
  EXPECT_EQ(masks.hover, 9);
  EXPECT_EQ(masks.pressed, 11);
}

// A seal at (100, 100)-(300, 200) with an element box at (150, 120)-(250, 180).
GripScene ShapeScene() {
  GripScene s;
  s.seal = {100, 100, 300, 200};
  s.hasElement = true;
  // Element kind 0 lays the element out as a plain shape; the other tests change the kind from
  // this scene.
  s.elementKind = 0;
  s.element = {150, 120, 250, 180};
  return s;
}

TEST(GripLayoutTest, SealAndElementGripsSitOnTheirFrames) {
  const auto grips = LayoutGrips(ShapeScene());
  // A shape has the 27 fixed grips, kinds 0 to 26, and no path grips.
  ASSERT_EQ(grips.size(), 27u);
  // Right and bottom grips sit at 299 and 199, one pixel inside 300 and 200. Move grips: top 100 +
  // 200/4 = 150, right 100 + 100/4 = 125, bottom 300 − 200/4 = 250, left 200 − 100/4 = 175.
  const PixelPoint expected[] = {
      {100, 100}, {200, 100}, {299, 100}, {299, 150}, {299, 199}, {200, 199}, {100, 199}, {100, 150},
      {150, 100}, {299, 125}, {250, 199}, {100, 175},  // the move grips, a quarter along
      {150, 120}, {200, 120}, {249, 120}, {249, 150}, {249, 179}, {200, 179}, {150, 179}, {150, 150},
  };
  for (int kind = 0; kind < 20; ++kind) {
    ASSERT_TRUE(grips[kind].centre) << kind;
    EXPECT_EQ(*grips[kind].centre, expected[kind]) << kind;
    EXPECT_TRUE(grips[kind].visible) << kind;
    // On a shape only seal grips 0 to 11 carry hints.
    EXPECT_TRUE(grips[kind].hint == (kind < 12)) << kind;
  }
  // The element move grip sits at the centre of the element box, (200, 150).
  EXPECT_EQ(*grips[26].centre, (PixelPoint{200, 150}));
  EXPECT_TRUE(grips[26].visible);
  for (int kind = 20; kind < 26; ++kind) EXPECT_FALSE(grips[kind].visible) << kind;
}

TEST(GripLayoutTest, ATextShowsItsCharacterCell) {
  GripScene s = ShapeScene();
  // Kind 21 with a selected character gets grips on the character cell.
  s.elementKind = 21;
  s.charSelected = true;
  s.charCell = {160, 130, 180, 160};  // centre (170, 145), half size 10 x 15
  const auto grips = LayoutGrips(s);
  // The move grip follows the cell centre rather than the element box.
  EXPECT_EQ(*grips[26].centre, (PixelPoint{170, 145}));
  // The cell grips go clockwise from the top-left corner: two corners, right midpoint, two
  // corners, left midpoint.
  const PixelPoint cell[] = {{160, 130}, {180, 130}, {180, 145}, {180, 160}, {160, 160}, {160, 145}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(*grips[20 + i].centre, cell[i]) << 20 + i;
    EXPECT_TRUE(grips[20 + i].visible) << 20 + i;
  }
  // Texts show hints on their element grips too.
  EXPECT_TRUE(grips[13].hint);
}

TEST(GripLayoutTest, WhichGripsAPressHides) {
  const struct {
    const char* name;
    int pressed;
    bool elementGrips, textGrips, moveGrip;
  } cases[] = {
      {"seal corner", 0, false, false, true},
      {"seal move grip", 9, false, false, true},
      {"element edge", 13, true, false, true},
      {"character cell", 22, false, true, true},
      {"element move", 26, true, true, true},
  };
  for (const auto& c : cases) {
    GripScene s = ShapeScene();
    // Kind 21 in every case, so element grips and cell grips both exist.
    s.elementKind = 21;
    s.pressed = c.pressed;
    // A seal-grip press hides element and cell grips, an element-grip press hides the cell grips,
    // a cell-grip press hides the element grips, and the move grip hides neither.
    EXPECT_EQ(GripVisible(12, s), c.elementGrips) << c.name;
    EXPECT_EQ(GripVisible(20, s), c.textGrips) << c.name;
    EXPECT_EQ(GripVisible(26, s), c.moveGrip) << c.name;
    EXPECT_TRUE(GripVisible(0, s)) << c.name;
    EXPECT_FALSE(GripShowsHint(0, s)) << c.name;  // hints are off during a drag
  }
  GripScene none = ShapeScene();
  // Without an element both its move grip and its frame grips are hidden.
  none.hasElement = false;
  EXPECT_FALSE(GripVisible(26, none));
  EXPECT_FALSE(GripVisible(12, none));
  GripScene picture = ShapeScene();
  picture.elementKind = 12;
  picture.onlyActiveIsPicture = true;  // the seal grips resize it
  EXPECT_FALSE(GripVisible(12, picture));
}

TEST(GripLayoutTest, APathShowsItsPointsAndNoResizeGrips) {
  GripScene s = ShapeScene();
  // Kind 10 is laid out as a path.
  s.elementKind = 10;
  s.pathPoints = {{160, 130}, {240, 130}, {200, 170}};
  auto grips = LayoutGrips(s);
  // 30 is the 27 fixed grips plus one for each of the three points.
  ASSERT_EQ(grips.size(), 30u);
  for (int kind = 12; kind < 20; ++kind) EXPECT_FALSE(grips[kind].visible) << kind;
  EXPECT_FALSE(grips[12].centre);  // they stay where they were
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(*grips[27 + i].centre, s.pathPoints[i]);
    EXPECT_TRUE(grips[27 + i].visible);
  }
  // While a point is dragged the move grip neither moves nor shows.
  s.pressed = 28;
  grips = LayoutGrips(s);
  EXPECT_FALSE(grips[26].centre);
  EXPECT_FALSE(grips[26].visible);

  const struct {
    bool f53, f54, f55;
    int grips;
  } counts[] = {{true, true, false, 4}, {true, true, true, 5}, {true, false, false, 5}, {false, true, false, 5}};
  // With five points the count is 4 only when the first two flags are set and the third is clear,
  // otherwise 5; with no points there are no grips.
  for (const auto& c : counts) EXPECT_EQ(PathGripCount(5, c.f53, c.f54, c.f55), c.grips);
  EXPECT_EQ(PathGripCount(0, true, true, false), 0);
}

TEST(GripLayoutTest, HintsConfinementAndClicks) {
  const struct {
    int kind, elementKind;
    int text;
    bool bars;
    GripConfinement confined;
    GripClick click;
  } cases[] = {
      {0, 0, 11, false, GripConfinement::Page, GripClick::FitSeal},
      {7, 0, 11, false, GripConfinement::Page, GripClick::FitSeal},
      {8, 0, 12, true, GripConfinement::SealInsidePage, GripClick::SealGripClick},
      {11, 0, 12, true, GripConfinement::SealInsidePage, GripClick::SealGripClick},
      // The element's top-left corner is an element grip: it stays inside the seal.
      {12, 0, 13, false, GripConfinement::Seal, GripClick::ElementGripClick},
      {13, 0, 13, false, GripConfinement::Seal, GripClick::ElementGripClick},
      {13, 20, 17, false, GripConfinement::Seal, GripClick::ArcTextOrientation},
      {15, 20, 18, false, GripConfinement::Seal, GripClick::ArcTextOrientation},
      {17, 20, 19, false, GripConfinement::Seal, GripClick::ArcTextOrientation},
      {19, 20, 20, false, GripConfinement::Seal, GripClick::ArcTextOrientation},
      {14, 20, 13, false, GripConfinement::Seal, GripClick::ElementGripClick},
      {20, 21, 14, true, GripConfinement::Seal, GripClick::ElementGripClick},
      {22, 21, 15, true, GripConfinement::Seal, GripClick::ElementGripClick},
      {25, 21, 15, true, GripConfinement::Seal, GripClick::ElementGripClick},
      {26, 0, 16, true, GripConfinement::ElementInsideSeal, GripClick::CentreElement},
      {29, 10, 9, false, GripConfinement::Seal, GripClick::Nothing},
  };
  // Seal grips 0 to 7 stay on the page and fit the seal on click, seal move grips keep the seal
  // inside the page, and element grips stay in the seal; on kind 20 the side midpoints 13, 15, 17
  // and 19 set the arc orientation while corner 14 keeps the element click.
  for (const auto& c : cases) {
    const GripHint hint = GripHintOf(c.kind, c.elementKind);
    EXPECT_EQ(hint.text, c.text) << c.kind;
    EXPECT_EQ(hint.barsToNewlines, c.bars) << c.kind;
    EXPECT_EQ(GripConfinementOf(c.kind), c.confined) << c.kind;
    EXPECT_EQ(GripClickOf(c.kind, c.elementKind), c.click) << c.kind;
  }
  // Grip 29 is the third path point, so its point number is 29 − 27 + 1 = 3.
  EXPECT_EQ(GripHintOf(29, 10).pointNumber, 3);
  const struct {
    int kind, code, value;
  } orientations[] = {{13, 65, 1}, {15, 82, 2}, {17, 65, 0}, {19, 82, 1}};
  for (const auto& o : orientations) {
    EXPECT_EQ(ArcOrientationOf(o.kind).code, o.code);
    EXPECT_EQ(ArcOrientationOf(o.kind).value, o.value);
  }
}

TEST(GripLayoutTest, ASealDragKeepsTheSizeItDidNotChange) {
  // The last argument is 10 pixels per millimetre.
  const SealDragBox current{10, 20, 30.3, 40.4};
  // Moved: only the corner changes; the sizes keep their exact millimetres.
  SealDragBox box = SealBoxFromDrag({110, 210, 410, 614}, {100, 200, 400, 604}, current, 10);
  // Both frames are 300 × 404 pixels and shifted by 10, so left becomes 10 + 10/10 = 11 and top
  // 21; recomputing the width would give 300 / 10 = 30 and lose the 0.3.
  EXPECT_DOUBLE_EQ(box.left, 11);
  EXPECT_DOUBLE_EQ(box.top, 21);
  EXPECT_DOUBLE_EQ(box.width, 30.3);
  EXPECT_DOUBLE_EQ(box.height, 40.4);
  // Widening by 20 pixels gives 320 / 10 = 32, while the unchanged height keeps 40.4.
  box = SealBoxFromDrag({100, 200, 420, 604}, {100, 200, 400, 604}, current, 10);
  EXPECT_DOUBLE_EQ(box.width, 32);
  EXPECT_DOUBLE_EQ(box.height, 40.4);
}

}  // namespace
}  // namespace tessaroxa::sealmodel

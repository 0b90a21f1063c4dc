// Tiles, folder-view items, section labels, select box items, the control bar's
// frame and the visible part of a control.
#include <gtest/gtest.h>

#include "ctlpaint/control_bar.h"
#include "ctlpaint/select_box_item.h"
#include "ctlpaint/view_tile.h"

namespace {

using namespace tessaroxa::ctlpaint;

TEST(ViewTileTest, CaptionBandAndRect) {
  // The caption spans the full width and is 17 high from y 84, one past the 100 height; with the
  // flag off it is empty and the band height is 0.
  EXPECT_EQ(ViewCaptionRect(80, 100, 13, true), (Rect{0, 84, 80, 101}));
  EXPECT_EQ(ViewCaptionRect(80, 100, 13, false), Rect{});
  EXPECT_EQ(CaptionBandHeight(13, false), 0);
}

TEST(ViewTileTest, DirviewHeightAndIcons) {
  EXPECT_EQ(DirviewObjectHeight(13, 32), 13 + 32 + 11);
  EXPECT_EQ(DirviewObjectHeight(13, -1), 13 + 59);  // no icon
  // Two 48-pixel icons fit the 96-wide strip, so only indices 0 and 1 exist; a strip narrower than
  // one icon, or a zero icon size, gives an empty rect.
  EXPECT_EQ(DirviewIconRect(96, 48, 0), (Rect{0, 0, 48, 48}));
  EXPECT_EQ(DirviewIconRect(96, 48, 1), (Rect{48, 0, 96, 48}));
  for (int index : {-1, 2, 255}) EXPECT_EQ(DirviewIconRect(96, 48, index), Rect{}) << index;
  EXPECT_EQ(DirviewIconRect(1, 48, 0), Rect{});
  EXPECT_EQ(DirviewIconRect(96, 0, 0), Rect{});
}

TEST(ViewTileTest, PictureTileLayout) {
  // The band is the bottom 16 rows, the frame is one row shorter than the upper part, and the
  // picture is centred in that part: (80 - 40) / 2 = 20, (84 - 30) / 2 = 27.
  const PictureTileLayout layout = LayoutPictureTile(80, 100, 16, 40, 30);
  EXPECT_EQ(layout.upper, (Rect{0, 0, 80, 84}));
  EXPECT_EQ(layout.band, (Rect{0, 84, 80, 100}));
  EXPECT_EQ(layout.caption, (Rect{2, 86, 78, 98}));
  EXPECT_EQ(layout.frame, (Rect{0, 0, 80, 83}));
  EXPECT_EQ(layout.picture, (Point{20, 27}));
  const PictureTileLayout bare = LayoutPictureTile(80, 100, 0, 100, 120);
  EXPECT_EQ(bare.band, Rect{});
  EXPECT_EQ(bare.picture, (Point{-10, -10}));  // larger pictures are centred and cut
}

TEST(ViewTileTest, TileLabel) {
  // The line starts at 62, which is the caption's left 11 plus its width 50 plus one, at the tip's
  // y of 10.
  const TileLabelLayout label = LayoutTileLabel(200, 21, 50);
  EXPECT_EQ(label.triangle[1], (Point{10, 10}));
  EXPECT_EQ(label.triangle[2], (Point{0, 20}));
  EXPECT_EQ(label.caption_left, 11);
  EXPECT_EQ(label.line_left, 62);
  EXPECT_EQ(label.line_right, 200);
  EXPECT_EQ(label.line_y, 10);
}

TEST(VisiblePartTest, IntersectionInControlCoordinates) {
  // The three clips intersect to (100, 100)-(280, 250), and results are relative to the bounds'
  // top-left: (80, 90)-(120, 130) keeps 100..120 by 100..130, which gives (20, 10)-(40, 40).
  const Rect clips[] = {{0, 0, 1024, 768}, {100, 100, 300, 250}, {0, 0, 280, 768}};
  struct Case {
    Rect bounds;
    int clip_count;
    Rect expected;
  };
  const Case cases[] = {
      {{150, 120, 200, 160}, 3, {0, 0, 50, 40}},  // wholly visible
      {{250, 230, 320, 300}, 3, {0, 0, 30, 20}},  // cut right and bottom
      {{80, 90, 120, 130}, 3, {20, 10, 40, 40}},  // cut left and top
      {{400, 400, 450, 450}, 3, {}},              // outside
      {{150, 120, 150, 160}, 3, {}},              // empty bounds
      {{150, 160, 200, 120}, 0, {}},              // upside down
      {{-20, -10, 30, 40}, 0, {0, 0, 50, 50}},    // nothing to clip by
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisiblePartOf(c.bounds, clips, c.clip_count), c.expected) << c.bounds.left;
  }
}

TEST(SelectBoxItemTest, ListItemsAndLayout) {
  EXPECT_FALSE(IsListItem(18, 12));  // exactly 1.5 x the font height: the edit field
  EXPECT_TRUE(IsListItem(19, 12));
  // The sample is a 12-pixel square at (2, 3), and the text starts 4 past it.
  const SelectItemLayout edit = LayoutSelectItem(SelectBoxStyle::kFrame, {0, 0, 120, 18}, 12);
  EXPECT_FALSE(edit.list_item);
  EXPECT_EQ(edit.face, (Rect{0, 0, 120, 18}));
  EXPECT_EQ(edit.sample, (Rect{2, 3, 14, 15}));
  EXPECT_EQ(edit.text_left, 18);
  // 22 exceeds 1.5 x 12, so this item is a list item: its face loses a pixel on each side and its
  // sample is 16 high.
  const SelectItemLayout list = LayoutSelectItem(SelectBoxStyle::kZhuanLun, {0, 0, 120, 22}, 12);
  EXPECT_TRUE(list.list_item);
  EXPECT_EQ(list.face, (Rect{1, 0, 119, 22}));
  EXPECT_EQ(list.sample, (Rect{19, 3, 51, 19}));  // indented by 18, twice as wide as high
  const SelectItemLayout line = LayoutSelectItem(SelectBoxStyle::kLineBox, {0, 0, 120, 22}, 12);
  EXPECT_EQ(line.sample.right, 117);
  EXPECT_EQ(SelectBoxItemHeight(12), 22);
}

TEST(SelectBoxItemTest, DrawColors) {
  const std::uint32_t text = Rgb(1, 2, 3);
  const std::uint32_t shadow = Rgb(128, 128, 128);
  struct Case {
    SelectBoxStyle style;
    int index;
    bool list;
    bool selected;
    int color_index;
    bool enabled;
    std::uint32_t expected;
  };
  // Disabled gives the shadow even when selected. Index 1 in a kFrame list is red or blue by
  // color_index when selected and (80, 111, 240) otherwise, a selected edit field is red at index
  // 2 as well, and every other case uses the text colour.
  const Case cases[] = {
      {SelectBoxStyle::kFrame, 1, true, true, 0, true, Rgb(255, 0, 0)},
      {SelectBoxStyle::kFrame, 1, true, true, 1, true, Rgb(32, 32, 208)},
      {SelectBoxStyle::kFrame, 2, false, true, 0, true, Rgb(255, 0, 0)},  // edit field
      {SelectBoxStyle::kFrame, 1, true, false, 0, true, Rgb(80, 111, 240)},
      {SelectBoxStyle::kFrame, 2, true, false, 0, true, text},
      {SelectBoxStyle::kFrame, 1, false, false, 0, true, text},
      {SelectBoxStyle::kNormal, 1, true, false, 0, true, text},
      {SelectBoxStyle::kFrame, 1, true, true, 0, false, shadow},
  };
  for (const Case& c : cases) {
    const SelectItemColorInput in{c.style,       c.index,   c.list, c.selected,
                                  c.color_index, c.enabled, text,   shadow};
    EXPECT_EQ(SelectItemDrawColor(in), c.expected) << c.index << c.list << c.selected;
  }
}

TEST(SelectBoxItemTest, CappedIndices) {
  // Indices above a style's limit drop to it: 9 to 4 for kLineBox, 3 to 2 for kArc, and 100 to 8
  // for kLocMode; kFrame keeps 7, and kNormal turns 3 into 0.
  EXPECT_EQ(CappedSelectIndex(SelectBoxStyle::kLineBox, 9), 4);
  EXPECT_EQ(CappedSelectIndex(SelectBoxStyle::kArc, 3), 2);
  EXPECT_EQ(CappedSelectIndex(SelectBoxStyle::kFrame, 7), 7);
  EXPECT_EQ(CappedSelectIndex(SelectBoxStyle::kLocMode, 100), 8);
  EXPECT_EQ(CappedSelectIndex(SelectBoxStyle::kNormal, 3), 0);
}

TEST(SelectBoxItemTest, EdgePatterns) {
  const Rect box{0, 0, 13, 7};  // corners (0, 0) and (12, 6); thirds at 4 and 8
  struct Case {
    int index;
    std::size_t count;
    Segment first;
  };
  const Case cases[] = {
      {0, 4, {{0, 0}, {12, 0}}}, {1, 1, {{0, 3}, {12, 3}}},  {2, 2, {{0, 3}, {4, 3}}},
      {3, 2, {{0, 0}, {12, 0}}}, {4, 4, {{0, 0}, {4, 0}}},   {5, 4, {{0, 0}, {12, 0}}},
      {6, 1, {{0, 6}, {12, 0}}}, {40, 1, {{0, 6}, {12, 0}}},
  };
  for (const Case& c : cases) {
    // Index 6 is one diagonal from bottom-left to top-right, and 40 falls back to it; the middle
    // line lies at y 3.
    const std::vector<Segment> segments = EdgePatternSegments(c.index, box);
    ASSERT_EQ(segments.size(), c.count) << c.index;
    EXPECT_EQ(segments[0], c.first) << c.index;
  }
  EXPECT_EQ(EdgePatternSegments(2, box)[1], (Segment{{8, 3}, {12, 3}}));
  EXPECT_EQ(EdgePatternSegments(5, box)[2], (Segment{{4, 0}, {4, 6}}));
}

TEST(SelectBoxItemTest, AnchorDots) {
  const Rect box{10, 10, 21, 21};  // outline 10..20
  struct Case {
    int index;
    Point centre;
  };
  const Case cases[] = {{0, {12, 12}}, {1, {15, 15}}, {2, {15, 12}}, {3, {12, 15}}, {4, {12, 18}},
                        {5, {15, 18}}, {6, {18, 18}}, {7, {18, 15}}, {8, {18, 12}}, {12, {18, 12}}};
  // Index 1 is the centre, and the others sit 2 inside the outline at its corners and edge
  // midpoints; 12 falls back to 8.
  for (const Case& c : cases) EXPECT_EQ(AnchorDotCentre(c.index, box), c.centre) << c.index;
  // A red of 240 picks blue and 239 picks red, even with green and blue at 255.
  EXPECT_EQ(AnchorDotColor(Rgb(240, 0, 0)), Rgb(32, 32, 208));
  EXPECT_EQ(AnchorDotColor(Rgb(239, 255, 255)), Rgb(224, 32, 32));
}

TEST(ControlBarTest, FramesAndGripBand) {
  using O = ControlBarOrientation;
  struct Case {
    ControlBarFrame frame;
    int nested;
    Rect band;
    bool has_frame;
  };
  // With the fifth field at 3, the band is as thick as the third plus the fourth field (3 + 6 = 9,
  // 0 + 6 = 6). It runs across the top when vertical and down the left when horizontal, and it is
  // clipped to a 4-pixel height.
  const Case cases[] = {
      {{100, 40, 3, 6, 3, O::kVertical}, 2, {0, 0, 100, 9}, true},
      {{100, 40, 3, 6, 3, O::kHorizontal}, 2, {0, 0, 9, 40}, true},
      {{100, 40, 0, 6, 3, O::kHorizontal}, 0, {0, 0, 6, 40}, true},
      {{100, 40, 2, 6, 1, O::kVertical}, 1, {}, true},             // bevel kind other than 3
      {{100, 40, 2, 0, 3, O::kVertical}, 1, {}, true},             // no bevel
      {{100, 40, 0, 0, 3, O::kVertical}, 0, {}, false},            // nothing to draw
      {{100, 4, 3, 6, 3, O::kVertical}, 2, {0, 0, 100, 4}, true},  // kept inside
      {{0, 40, 3, 6, 3, O::kVertical}, 2, {0, 0, 0, 9}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ControlBarNestedFrames(c.frame), c.nested);
    EXPECT_EQ(ControlBarGripBand(c.frame), c.band) << c.frame.border_width;
    EXPECT_EQ(ControlBarHasFrame(c.frame), c.has_frame) << c.frame.border_width;
  }
}

}  // namespace

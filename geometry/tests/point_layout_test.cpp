/*
 * Checks the numbers that size an element's point buffer: how many shape points each kind takes
 * for a scratch count and an edge pattern, the whole data size of paths, stars and texts, and
 * where each block of a text layout starts. The expected values are fixed tables and sums, so any
 * change to the layout rules shows up here as a count or an offset that no longer matches.
 */
#include "geometry/point_layout.h"

#include <gtest/gtest.h>

#include "geometry/element_kind.h"

namespace tessaroxa::geometry {
namespace {

// Puts the scratch count in bits 16 and up of the style word and the edge pattern in the low bits.
ElementStyle ScratchStyle(int k, int edge_pattern = 0) {
  return (static_cast<ElementStyle>(k) << 16) | static_cast<ElementStyle>(edge_pattern);
}

TEST(PointLayoutTest, ShapePointCountPerKindAndEdgePattern) {
  const int plain[13] = {6, 6, 12, 21, 9, 12, 18, 15, 10, 12, 0, 8, 2};
  const int edge[13] = {8, 8, 15, 29, 12, 16, 24, 20, 10, 16, 4, 8, 4};
  for (int kind = 0; kind < 13; ++kind) {
    for (int k : {0, 3, 511}) {
      // Without a pattern each scratch adds 4 points to the kind's own count; a path has none of
      // its own and takes 5 per scratch.
      const int with_plain = kind == ekPath ? 5 * k : plain[kind] + 4 * k;
      EXPECT_EQ(ShapePointCount(ScratchStyle(k), kind), with_plain) << kind << "/" << k;
      // With a pattern, most kinds take 3 points per scratch plus 4 more: an edge entry of 8 with
      // k = 3 gives 8 + 9 + 4 = 21.
      int with_edge = edge[kind] + 3 * k + (kind == ekPath || kind == ekImage ? 0 : 4);
      if (kind == ekPath || kind == ekImage) with_edge = 4 * k + 4;
      if (kind == ekStar || kind == ekRuleLines) with_edge = plain[kind] + 4 * k;
      for (int pattern = 1; pattern <= 7; ++pattern) {
        EXPECT_EQ(ShapePointCount(ScratchStyle(k, pattern), kind), with_edge)
            << kind << "/" << k << "/" << pattern;
      }
    }
  }
}

// Kinds beyond the shapes have no points of their own, so only the 7 scratches count, edge pattern
// or not.
TEST(PointLayoutTest, KindsOutsideTheShapesCountTheirScratchesOnly) {
  for (int kind : {-1, 13, 19, 20, 22, 255}) {
    EXPECT_EQ(ShapePointCount(ScratchStyle(7), kind), 7) << kind;
    EXPECT_EQ(ShapePointCount(ScratchStyle(7, 2), kind), 7) << kind;
  }
}

TEST(PointLayoutTest, DataSizesOfPathsStarsAndTexts) {
  for (int k : {0, 1, 4, 511}) {
    // With k = 4 both path forms come to 42: 10 x 4 + 2 and 8 x 4 + 10.
    EXPECT_EQ(ShapeDataSize(ScratchStyle(k), ekPath), 10 * k + 2);
    EXPECT_EQ(ShapeDataSize(ScratchStyle(k, 3), ekPath), 8 * k + 10);
    // A star's size is two halves of 10 + 4k points plus 2, whatever the edge pattern.
    EXPECT_EQ(ShapeDataSize(ScratchStyle(k), ekStar), 2 * (10 + 4 * k) + 2);
    EXPECT_EQ(ShapeDataSize(ScratchStyle(k, 5), ekStar), 2 * (10 + 4 * k) + 2);
  }
  EXPECT_EQ(TextDataSize(0, 0, ScratchStyle(0)), 8);
  EXPECT_EQ(TextDataSize(2, 5, ScratchStyle(2)), 63);
}

TEST(PointLayoutTest, TextBlocksFollowOneAnother) {
  const TextLayout layout{5, 4, 2};
  EXPECT_EQ(layout.DeviceCells(), 12);
  EXPECT_EQ(layout.DeviceQuads(), 16);
  EXPECT_EQ(layout.DeviceQuads() + 4 * layout.m, 32);  // device blocks end inside 8 .. 6N+7
  EXPECT_LE(layout.DeviceQuads() + 4 * layout.m, layout.StrokeWidths());
  EXPECT_EQ(layout.StrokeWidths(), 38);
  EXPECT_EQ(layout.Anchors(), 43);
  EXPECT_EQ(layout.Cells(), 48);
  EXPECT_EQ(layout.Quads(), 53);
  // The glyph map starts right after the quads, which take 4 points for each of n.
  EXPECT_EQ(layout.GlyphMap(), layout.Quads() + 4 * layout.n);
  EXPECT_EQ(layout.CharOffsets(), 78);
  EXPECT_EQ(layout.CharOffsetPlane(2), 88);
  EXPECT_EQ(layout.DeviceScratches(), 93);
  EXPECT_EQ(layout.Scratches(), 101);
  EXPECT_EQ(layout.GuidePath(), 109);
  // The guide path is the last offset, so it equals the text data size for 5 and 2 scratches.
  EXPECT_EQ(layout.GuidePath(), TextDataSize(5, 0, ScratchStyle(2)));
}

}  // namespace
}  // namespace tessaroxa::geometry

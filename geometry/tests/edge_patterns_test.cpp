/*
 * Tests the edge-pattern builder: bulge ratios per pattern, the band each style yields, how a
 * wave's segments are shared among the sides of each kind, and the points BuildEdgePattern writes.
 * Shapes come from the mark fixture's MarkedShape, which builds a point buffer for a kind, a style
 * word and a geometry. Build takes an optional seed for the seed clock, so irregular patterns 5 to
 * 7 can be pinned down or compared across seeds. Checks use golden point lists, box containment
 * over every kind and style variant, and refusal outside edge mode.
 */
#include "geometry/edge_patterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/element_kind.h"
#include "geometry/scratches.h"
#include "geometry/shape_model.h"
#include "mark_fixture.h"

namespace tessaroxa::geometry {
namespace {

using namespace test_support;  // the mark fixture's

TEST(EdgePatternTest, BulgeRatioByPattern) {
  EXPECT_EQ(BulgeRatio(1), 0.5);
  EXPECT_EQ(BulgeRatio(2), 0.25);
  EXPECT_EQ(BulgeRatio(3), 0.25);
  EXPECT_EQ(BulgeRatio(4), 0.75);
  // Patterns 5 to 7 take their ratio from the seed clock, here the draw 1655067934 scaled by 2^32.
  // A fresh clock on each pass makes all three patterns read the same value.
  for (int pattern : {5, 6, 7}) {
    ScopedSeedClock clock(12345);
    EXPECT_DOUBLE_EQ(BulgeRatio(pattern), 1655067934 / 4294967296.0);
  }
}

TEST(EdgePatternTest, BandByStyle) {
  // W 20, H 10, LW 1, SW 0.2, A 0.5.
  struct Case {
    ElementStyle bits;
    double ao, bo, ai, bi, line;
  };
  // For style 0 the half sizes are 10 × 5 and the margin M is 0.1, so outer = 9.9 × 4.9 and inner
  // = outer - A = 9.4 × 4.4. The radial style swaps outer and inner.
  const Case cases[] = {
      {0, 9.9, 4.9, 9.4, 4.4, 1.0},                        // M = SW / 2, band outside
      {kScratchReachInner, 9.75, 4.75, 9.25, 4.25, 0.85},  // M = (LW - A) / 2
      {kScratchReachOuter, 9.6, 4.6, 9.1, 4.1, 0.0},       // band inside
      {kScratchRadial, 9.4, 4.4, 9.9, 4.9, 1.0},           // the wave starts inside
  };
  for (const Case& c : cases) {
    const EdgeBand band = EdgeBandOf(20, 10, 1, 0.2, 0.5, c.bits);
    EXPECT_DOUBLE_EQ(band.ao, c.ao) << c.bits;
    EXPECT_DOUBLE_EQ(band.bo, c.bo) << c.bits;
    EXPECT_DOUBLE_EQ(band.ai, c.ai) << c.bits;
    EXPECT_DOUBLE_EQ(band.bi, c.bi) << c.bits;
    EXPECT_NEAR(band.line_inset, c.line, 1e-12) << c.bits;
  }
  // At 0.1 × 0.1 the inner half sizes would fall below zero, so they stop at 1e-10.
  const EdgeBand tiny = EdgeBandOf(0.1, 0.1, 1, 0.2, 0.5, 0);
  EXPECT_EQ(tiny.ai, 1e-10);
  EXPECT_EQ(tiny.bi, 1e-10);
}

TEST(EdgePatternTest, SegmentCountsPerKind) {
  using Four = std::array<int, 4>;
  using Two = std::array<int, 2>;
  // The four-sided and triangle counts always add up to the segment count: 2+2+3+1 = 8 and 1+3+2+3
  // = 9. A rectangle of zero width gives its top and bottom no segment.
  EXPECT_EQ(RectangleSegmentCounts(9.9, 4.9, 8), (Four{2, 2, 3, 1}));
  EXPECT_EQ(RectangleSegmentCounts(1.5, 2.0, 9), (Four{1, 3, 2, 3}));  // remainder 3
  EXPECT_EQ(RectangleSegmentCounts(0, 20, 8), (Four{0, 4, 0, 4}));
  // Lozenge segments not divisible by four go one each to the second, third and fourth sides in
  // turn: 9 gives one extra to the second, 11 one extra to each of the last three.
  EXPECT_EQ(LozengeSegmentCounts(8), (Four{2, 2, 2, 2}));
  EXPECT_EQ(LozengeSegmentCounts(9), (Four{2, 3, 2, 2}));
  EXPECT_EQ(LozengeSegmentCounts(11), (Four{2, 3, 3, 3}));
  EXPECT_EQ(ClippedEllipseSegmentCounts(10, 2, 12), (Four{4, 2, 5, 1}));
  EXPECT_EQ(TriangleSegmentCounts(5, 6, 10), (Two{6, 4}));
  EXPECT_EQ(PointedEllipseSegmentCounts(3, 20, 10), (Two{1, 8}));  // x 1.15: no move
  EXPECT_EQ(PointedEllipseSegmentCounts(4, 10, 12), (Two{3, 6}));  // x 2.67: one more each
  EXPECT_EQ(PointedEllipseSegmentCounts(3, 4, 8), (Two{2, 4}));    // the arc is below 6
}

// Rectangle 20 x 10, LW 1, SW 0.2, A 0.5, pattern 1, K 8: base half sizes 9.9 x 4.9,
// segments (top, right, bottom, left) = (2, 2, 3, 1), controls half-way and 0.5 in.
TEST(EdgePatternTest, RectangleWaveGolden) {
  // With the centre at 25.4 × 12.7 the top runs from 15.5 in two steps of 9.9, the right side in
  // two of 4.9, the bottom in three of 6.6, and the left in one of 9.8. Each control sits half-way
  // along its step and 0.5 (A) inward.
  MarkedShape shape(ekRectangle, WithCount(8, 1));
  ASSERT_TRUE(shape.Build());
  const TPoint starts[] = {Twips(15.5, 7.8),  Twips(25.4, 7.8),  Twips(35.3, 7.8),
                           Twips(35.3, 12.7), Twips(35.3, 17.6), Twips(28.7, 17.6),
                           Twips(22.1, 17.6), Twips(15.5, 17.6)};
  const TPoint controls[] = {Twips(20.45, 8.3),  Twips(30.35, 8.3), Twips(34.8, 10.25),
                             Twips(34.8, 15.15), Twips(32.0, 17.1), Twips(25.4, 17.1),
                             Twips(18.8, 17.1),  Twips(16.0, 12.7)};
  for (int j = 0; j < 8; ++j) {
    EXPECT_EQ(shape.At(3 * j), starts[j]) << j;
    EXPECT_EQ(shape.At(3 * j + 1), controls[j]) << j;
    EXPECT_EQ(shape.At(3 * j + 2), controls[j]) << j;  // pattern 1: one pointed bulge
  }
  // Points 24 to 27 repeat the first four, which closes the wave; 28 and 29 are the corners of the
  // band line.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shape.At(24 + i), shape.At(i));
  EXPECT_EQ(shape.At(28), Twips(kCx - 10 + 1.0, kCy - 5 + 1.0));  // band line, inset 1.0
  EXPECT_EQ(shape.At(29), Twips(kCx + 10 - 1.0, kCy + 5 - 1.0));
}

// The first segment and the next start of every kind's wave, for a regular (2) and an
// irregular (5) pattern, plain and bulging outward, under the seed clock starting at 7.
// Recorded from a reviewed build (the contact sheet shows them).
TEST(EdgePatternTest, GoldenFirstSegmentPerKindAndPattern) {
  struct Golden {
    int kind, pattern;
    ElementStyle bits;
    TPoint points[4];
  };
  const Golden goldens[] = {
      {0, 2, 0x0, {{2001, 720}, {1965, 677}, {1902, 595}, {1870, 541}}},
      {0, 2, 0x800, {{1973, 720}, {1993, 672}, {1926, 581}, {1848, 560}}},
      {0, 5, 0x0, {{2001, 720}, {1967, 682}, {1902, 595}, {1870, 541}}},
      {0, 5, 0x800, {{1973, 720}, {1995, 678}, {1926, 581}, {1848, 560}}},
      {1, 2, 0x0, {{879, 442}, {972, 471}, {1159, 471}, {1253, 442}}},
      {1, 2, 0x800, {{907, 471}, {996, 442}, {1174, 442}, {1262, 471}}},
      {1, 5, 0x0, {{879, 442}, {961, 471}, {1159, 471}, {1253, 442}}},
      {1, 5, 0x800, {{907, 471}, {985, 442}, {1174, 442}, {1262, 471}}},
      {2, 2, 0x0, {{1043, 442}, {1129, 471}, {1299, 471}, {1385, 442}}},
      {2, 2, 0x800, {{1043, 471}, {1124, 442}, {1284, 442}, {1365, 471}}},
      {2, 5, 0x0, {{1043, 442}, {1118, 471}, {1299, 471}, {1385, 442}}},
      {2, 5, 0x800, {{1043, 471}, {1114, 442}, {1284, 442}, {1365, 471}}},
      {3, 2, 0x0, {{989, 442}, {1075, 471}, {1247, 471}, {1333, 442}}},
      {3, 2, 0x800, {{1001, 471}, {1081, 442}, {1243, 442}, {1324, 471}}},
      {3, 5, 0x0, {{989, 442}, {1064, 471}, {1247, 471}, {1333, 442}}},
      {3, 5, 0x800, {{1001, 471}, {1072, 442}, {1243, 442}, {1324, 471}}},
      {4, 2, 0x0, {{887, 442}, {976, 491}, {1114, 630}, {1163, 719}}},
      {4, 2, 0x800, {{955, 471}, {996, 551}, {1117, 672}, {1198, 713}}},
      {4, 5, 0x0, {{887, 442}, {968, 483}, {1114, 630}, {1163, 719}}},
      {4, 5, 0x800, {{955, 471}, {988, 544}, {1117, 672}, {1198, 713}}},
      {5, 2, 0x0, {{886, 720}, {968, 711}, {1106, 641}, {1163, 581}}},
      {5, 2, 0x800, {{949, 720}, {998, 664}, {1121, 603}, {1195, 597}}},
      {5, 5, 0x0, {{886, 720}, {959, 715}, {1106, 641}, {1163, 581}}},
      {5, 5, 0x800, {{949, 720}, {990, 668}, {1121, 603}, {1195, 597}}},
      {6, 2, 0x0, {{2001, 553}, {1910, 541}, {1741, 497}, {1653, 455}}},
      {6, 2, 0x800, {{1973, 567}, {1924, 518}, {1749, 471}, {1642, 482}}},
      {6, 5, 0x0, {{2001, 553}, {1919, 544}, {1741, 497}, {1653, 455}}},
      {6, 5, 0x800, {{1973, 567}, {1933, 522}, {1749, 471}, {1642, 482}}},
      {7, 2, 0x0, {{772, 720}, {867, 736}, {1031, 818}, {1100, 884}}},
      {7, 2, 0x800, {{836, 720}, {890, 779}, {1024, 846}, {1104, 854}}},
      {7, 5, 0x0, {{772, 720}, {857, 731}, {1031, 818}, {1100, 884}}},
      {7, 5, 0x800, {{836, 720}, {882, 775}, {1024, 846}, {1104, 854}}},
  };
  // Build(7) pins the clock so pattern 5 is reproducible. In every pair the start and the last two
  // points agree between patterns 2 and 5; only the first control moves.
  for (const Golden& golden : goldens) {
    MarkedShape shape(golden.kind, WithCount(9, golden.pattern) | golden.bits,
                      KindGeometry(golden.kind));
    ASSERT_TRUE(shape.Build(7));
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(shape.At(i), golden.points[i])
          << "kind " << golden.kind << " pattern " << golden.pattern << " bits " << golden.bits
          << " point " << i;
    }
  }
}

TEST(EdgePatternTest, SecondControlAndAlternationByStyle) {
  // Pattern 2 keeps two controls at a quarter and three quarters of the step; even
  // placement exchanges base and crest before every segment.
  MarkedShape plain(ekRectangle, WithCount(8, 2));
  ASSERT_TRUE(plain.Build());
  EXPECT_EQ(plain.At(0), Twips(15.5, 7.8));
  // Pattern 2's controls sit at 0.25 × 9.9 and 0.75 × 9.9 past the start, both 0.5 in.
  EXPECT_EQ(plain.At(1), Twips(15.5 + 0.25 * 9.9, 8.3));
  EXPECT_EQ(plain.At(2), Twips(15.5 + 0.75 * 9.9, 8.3));

  MarkedShape even(ekRectangle, WithCount(8, 2) | sfEvenPlacement);
  ASSERT_TRUE(even.Build());
  // Even placement starts the first segment on the crest and puts its control on the base; the
  // next segment, at index 3, starts back on the base.
  EXPECT_EQ(even.At(0), Twips(15.5, 8.3));
  EXPECT_EQ(even.At(1), Twips(15.5 + 0.25 * 9.9, 7.8));
  EXPECT_EQ(even.At(3), Twips(25.4, 7.8));
  EXPECT_EQ(even.At(4), Twips(25.4 + 0.25 * 9.9, 8.3));
}

TEST(EdgePatternTest, EllipseWaveGolden) {
  MarkedShape shape(ekEllipse, WithCount(8, 4));
  ASSERT_TRUE(shape.Build());
  const double pi = std::numbers::pi;
  // Segments start every π/4 on the outer ellipse 9.9 × 4.9, and each control lies three quarters
  // of the way along the step on the inner 9.4 × 4.4. y is subtracted because device y grows
  // downward.
  for (int j = 0; j < 8; ++j) {
    const double a = j * pi / 4, c = (j + 0.75) * pi / 4;
    EXPECT_EQ(shape.At(3 * j), Twips(kCx + std::cos(a) * 9.9, kCy - std::sin(a) * 4.9)) << j;
    EXPECT_EQ(shape.At(3 * j + 1), Twips(kCx + std::cos(c) * 9.4, kCy - std::sin(c) * 4.4)) << j;
    EXPECT_EQ(shape.At(3 * j + 2), shape.At(3 * j + 1));
  }
}

TEST(EdgePatternTest, OnlyIrregularPatternsChangeBetweenBuilds) {
  for (int pattern = 1; pattern <= 7; ++pattern) {
    MarkedShape a(ekLozenge, WithCount(12, pattern)), b(ekLozenge, WithCount(12, pattern));
    ASSERT_TRUE(a.Build(1));
    ASSERT_TRUE(b.Build(5000));
    // Regular patterns 1 to 4 give identical buffers for seeds 1 and 5000, while the irregular
    // ones differ.
    if (pattern <= 4) {
      EXPECT_EQ(a.points, b.points) << pattern;
    } else {
      EXPECT_NE(a.points, b.points) << pattern;
    }
  }
}

// Every kind in edge mode lays its whole wave inside the element box and writes its band
// line, also where a side gets no segment (the thin rectangle's top and bottom).
TEST(EdgePatternTest, EveryKindFillsItsWaveInsideTheBox) {
  struct KindCase {
    int kind;
    double w, h, p12, p13;
  };
  const KindCase kinds[] = {
      {ekEllipse, 20, 10, 0, 0},          {ekRectangle, 20, 10, 0, 0},
      {ekRectangle, 2, 40, 0, 0},         {ekRoundRect, 20, 10, 3, 0},
      {ekChamferRect, 20, 10, 2, 0},      {ekTriangle, 20, 10, 0, 0},
      {ekLozenge, 20, 10, 0, 0},          {ekClippedEllipse, 20, 10, 6, 0},
      {ekClippedEllipse, 20, 10, 0.2, 0}, {ekClippedEllipse, 20, 10, 12, 0},
      {ekPointedEllipse, 24, 10, 4, 6},   {ekPointedEllipse, 20, 10, 0, 0},
  };
  const ElementStyle variants[] = {0, kScratchReachInner, kScratchReachOuter, kScratchRadial,
                                   sfEvenPlacement};
  for (const KindCase& k : kinds) {
    for (int orientation : {0, 1, 2, 3}) {
      // Only triangles use the orientation field, so other kinds are tried in orientation 0 alone.
      if (orientation != 0 && k.kind != ekTriangle) continue;
      for (ElementStyle bits : variants) {
        MarkGeometry geometry;
        geometry.w = k.w;
        geometry.h = k.h;
        geometry.p12 = k.p12;
        geometry.p13 = k.p13;
        const ElementStyle style =
            WithCount(13, 3) | bits | (static_cast<ElementStyle>(orientation) << 4);
        MarkedShape shape(k.kind, style, geometry);
        ASSERT_TRUE(shape.Build());
        // A crest at a triangle's corner is moved along the next side's normal and may
        // stand out of the box by up to the amplitude.
        const double slack = k.kind == ekTriangle ? geometry.amplitude : 0.0;
        const TPoint tl = Twips(kCx - k.w / 2 - slack, kCy - k.h / 2 - slack);
        const TPoint br = Twips(kCx + k.w / 2 + slack, kCy + k.h / 2 + slack);
        // After the 3 × 13 wave points and the 4 closing points come the kind's outline points.
        // The buffer starts filled with kUnwritten, so any point still equal to it was never
        // written.
        for (int i = 0; i < OutlinePointCount(k.kind); ++i) {
          EXPECT_NE(shape.At(3 * 13 + 4 + i), kUnwritten) << "kind " << k.kind;
        }
        // The wave and closing points must lie inside the box widened by the slack. The box is
        // given in twips through the same Twips conversion as the points.
        for (std::int64_t i = 0; i < 3 * 13 + 4; ++i) {
          const TPoint p = shape.At(i);
          EXPECT_TRUE(p.x >= tl.x && p.x <= br.x && p.y >= tl.y && p.y <= br.y)
              << "kind " << k.kind << " w " << k.w << " p12 " << k.p12 << " orientation "
              << orientation << " bits " << bits << " point " << i << " at " << p.x << "," << p.y;
        }
      }
    }
  }
}

TEST(EdgePatternTest, TriangleLegsStartAtTheNamedCorner) {
  // Legs from the top-left corner (field 0 and 3), bottom-left (1), bottom-right (2).
  const ShapeFrame f{kCx, kCy, 20, 10, 1};
  for (int orientation : {0, 1, 2, 3}) {
    MarkedShape shape(ekTriangle, WithCount(10, 1) | (static_cast<ElementStyle>(orientation) << 4));
    ASSERT_TRUE(shape.Build());
    const auto tri = TriangleAt(f, orientation, 0.1);  // the band's base inset SW / 2
    // Orientation 2 starts at the triangle's second corner and the others at its first. The start
    // of the wave is compared there, on the triangle inset by 0.1.
    const TPointF corner = orientation == 2 ? tri[1] : tri[0];
    EXPECT_EQ(shape.At(0), Twips(corner.x, corner.y)) << orientation;
  }
}

TEST(EdgePatternTest, RefusesOutsideEdgeMode) {
  // A count of 7 and pattern 0 are both outside edge mode. Refusal must leave every point
  // unwritten.
  for (ElementStyle style : {WithCount(7, 1), WithCount(12, 0)}) {
    TPoints points(static_cast<std::size_t>(ShapeDataSize(style, ekRectangle)), kUnwritten);
    EXPECT_FALSE(
        BuildEdgePattern(points, ElementGeometry(MarkGeometry{}.Values()), style, ekRectangle));
    EXPECT_EQ(points, TPoints(points.size(), kUnwritten));
  }
  // A buffer too short for the eight-segment wave is refused rather than written past its end.
  TPoints short_buffer(10, kUnwritten);
  EXPECT_FALSE(BuildEdgePattern(short_buffer, ElementGeometry(MarkGeometry{}.Values()),
                                WithCount(8, 1), ekRectangle));
  // A count of 20 on a star is outside edge mode.
  EXPECT_FALSE(InEdgeMode(WithCount(20, 1), ekStar));
}

}  // namespace
}  // namespace tessaroxa::geometry

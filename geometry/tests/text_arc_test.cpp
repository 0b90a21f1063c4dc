#include "geometry/text_arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tessaroxa::geometry {
namespace {

constexpr ArcEllipse kCircle{0, 0, 1000, 1000};

std::vector<ArcGlyph> ArcGlyphs(std::size_t count, double half_extent = 0) {
  return std::vector<ArcGlyph>(count, ArcGlyph{half_extent, {}, 0});
}

TEST(TextArcTest, SpanAndAngleOfTheArc) {
  struct Case {
    std::int32_t span, angle;
    int anchor;
    bool turned;
    std::int64_t start, end;
    bool full;
  } cases[] = {
      {0, 0, 0, false, 900, 4500, true},          // the whole ellipse
      {3600, 100, 0, true, -800, 2800, true},     // turned: centred 1800 lower
      {2600, 1000, 1, false, 2399, 3699, false},  // anchored: 1300 wide, centre 651 back
      {2600, 1000, 1, true, 1901, 3201, false},   // anchored on the other side: 651 on
      {2600, 1000, 2, false, 3701, 5001, false}, {2600, 1000, 2, true, 599, 1899, false},
      {4000, 0, 0, false, 2500, 2900, false},  // beyond a turn: modulo 3600
      {1301, 0, 0, false, 2050, 3350, false},  // half of 1301 rounds to even
      {-7300, 0, 0, false, 2750, 2650, false},
  };
  for (const Case& c : cases) {
    const ArcSpan span = ArcSpanOf(c.span, c.angle, c.anchor, c.turned);
    EXPECT_EQ(span.start, c.start) << c.span << "/" << c.anchor << "/" << c.turned;
    EXPECT_EQ(span.end, c.end) << c.span << "/" << c.anchor << "/" << c.turned;
    EXPECT_EQ(span.full_circle, c.full) << c.span;
  }
  const ArcSpan anchored = ArcSpanOf(2600, 0, 1, false);
  EXPECT_EQ(anchored.end - anchored.start, 1300);
  EXPECT_EQ((anchored.start + anchored.end) / 2, 2700 - 651);
}

TEST(TextArcTest, OneGlyphLiesInTheMiddleAndReadsUprightAtTopAndBottom) {
  for (bool turned : {false, true}) {
    // Unturned text is centred at the bottom, turned text at the top.
    const ArcSpan span = ArcSpanOf(1200, 0, 0, turned);
    ArcWalkOptions options;
    options.turned = turned;
    const std::vector<PlacedGlyph> placed = FittedArcWalk(kCircle, span, ArcGlyphs(1), options);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed[0].anchor.x, 0, 3) << turned;
    EXPECT_EQ(placed[0].anchor.y, turned ? -1000 : 1000);
    EXPECT_EQ(placed[0].angle, 0) << turned;
  }
}

TEST(TextArcTest, AFullEllipseGetsEqualGapsAndContinuousAngles) {
  const ArcSpan span = ArcSpanOf(0, 0, 0, false);
  const std::vector<PlacedGlyph> four = FittedArcWalk(kCircle, span, ArcGlyphs(4), {});
  ASSERT_EQ(four.size(), 4u);
  const TPoint expected[] = {{0, -1000}, {1000, 0}, {0, 1000}, {-1000, 0}};
  const std::int32_t angles[] = {1800, 900, 0, -900};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(four[i].anchor.x, expected[i].x, 2) << i;
    EXPECT_NEAR(four[i].anchor.y, expected[i].y, 2) << i;
    EXPECT_EQ(four[i].angle, angles[i]) << i;
  }

  const ArcEllipse seal{500, 400, 1500, 1000};
  for (bool turned : {false, true}) {
    ArcWalkOptions options;
    options.turned = turned;
    const std::vector<PlacedGlyph> ring =
        FittedArcWalk(seal, ArcSpanOf(0, 0, 0, turned), ArcGlyphs(36), options);
    ASSERT_EQ(ring.size(), 36u);
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const std::int32_t next = ring[(i + 1) % ring.size()].angle;
      const std::int32_t turn = ((next - ring[i].angle) % 3600 + 5400) % 3600 - 1800;
      EXPECT_LT(std::abs(turn), 300) << turned << "/" << i;
      EXPECT_NE(turn, 0) << turned << "/" << i;
    }
  }
}

TEST(TextArcTest, FittedAndNaturalWalksAgreeOnTheAngle) {
  for (bool turned : {false, true}) {
    const ArcSpan span = ArcSpanOf(1200, 300, 0, turned);
    ArcWalkOptions options;
    options.turned = turned;
    // The fitted walk puts the first glyph of natural order where the natural walk starts.
    const std::vector<PlacedGlyph> fitted = FittedArcWalk(kCircle, span, ArcGlyphs(2), options);
    const PlacedGlyph& at_start = turned ? fitted[0] : fitted[1];
    const std::vector<TPointF> polyline = ArcPolyline(kCircle, span, turned, 0);
    const WalkGlyph tiny{2, false, {}, 0};
    const std::vector<PlacedGlyph> natural = WalkPath(polyline, {&tiny, 1}, {});
    ASSERT_EQ(natural.size(), 1u);
    // The natural walk follows chords of one degree, half a degree off the tangent.
    EXPECT_NEAR(at_start.angle, natural[0].angle, 6) << turned;
    EXPECT_NEAR(at_start.anchor.x, natural[0].anchor.x, 2) << turned;
    EXPECT_NEAR(at_start.anchor.y, natural[0].anchor.y, 2) << turned;
  }
}

TEST(TextArcTest, AnchorsMoveHalfAGlyphAgainstTheReadingDirection) {
  for (bool turned : {false, true}) {
    ArcWalkOptions options;
    options.turned = turned;
    // Both sides read left to right; the outside of the bottom and the inside of the top
    // put the anchor (the glyph's left edge) half a glyph to the left.
    options.inside = turned;
    const std::vector<PlacedGlyph> placed =
        FittedArcWalk(kCircle, ArcSpanOf(1200, 0, 0, turned), ArcGlyphs(1, 60), options);
    EXPECT_NEAR(placed[0].anchor.x, -60, 3) << turned;
  }
}

TEST(TextArcTest, NaturalPolylineRunsFromEndToEndWithTheInset) {
  const ArcSpan span = ArcSpanOf(1800, 0, 0, false);  // 1800 .. 3600, the lower half
  const std::vector<TPointF> ccw = ArcPolyline(kCircle, span, false, 100);
  ASSERT_GE(ccw.size(), 2u);
  EXPECT_NEAR(ccw.front().x, -900, 1e-6);
  EXPECT_NEAR(ccw.back().x, 900, 1e-6);
  for (const TPointF& p : ccw) EXPECT_NEAR(std::hypot(p.x, p.y), 900, 1e-6);
  const std::vector<TPointF> cw = ArcPolyline(kCircle, span, true, 5000);
  EXPECT_NEAR(cw.front().x, 0, 1e-6);  // an inset beyond the axes leaves a point
  EXPECT_EQ(cw.size(), ccw.size());
}

}  // namespace
}  // namespace tessaroxa::geometry

#include "geometry/scratches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "geometry/element_kind.h"
#include "geometry/outline_walk.h"
#include "mark_fixture.h"

namespace tessaroxa::geometry {
namespace {

using namespace test_support;  // the mark fixture's

constexpr ElementStyle kEven = sfEvenPlacement;

TEST(ScratchControlsTest, ControlsSitAtTheMiddleOnOppositeSides) {
  struct Case {
    TPoint start, end;
    double amplitude;
    TPoint c1, c2;
  };
  const Case cases[] = {
      {{0, 0}, {100, 0}, 10, {50, 10}, {50, -10}},     // to the right
      {{0, 0}, {0, -100}, 10, {10, -50}, {-10, -50}},  // straight up: 270 degrees
      {{0, 0}, {0, 100}, 10, {-10, 50}, {10, 50}},     // straight down: 90 degrees
      {{0, 0}, {101, 0}, 10, {50, 10}, {50, -10}},     // halves cut toward zero
      {{0, 0}, {-101, 0}, 10, {-50, -10}, {-50, 10}},  // ... also below zero
      {{10, 20}, {40, 60}, 5, {21, 43}, {29, 37}},     // 3-4-5: sin 0.8, cos 0.6
  };
  for (const Case& c : cases) {
    TPoints p{c.start, kUnwritten, kUnwritten, c.end};
    ScratchControls(p, 0, c.amplitude, false);
    EXPECT_EQ(p[1], c.c1) << c.end.x << "," << c.end.y;
    EXPECT_EQ(p[2], c.c2) << c.end.x << "," << c.end.y;
    EXPECT_EQ(p[0], c.start);
    EXPECT_EQ(p[3], c.end);
  }
}

TEST(ScratchControlsTest, RandomDistanceIsAFractionOfTheLength) {
  // With no amplitude the distance is the length over 4 .. 8, so a 240-twip scratch gets
  // its controls 30 to 60 twips off its middle.
  std::set<std::int32_t> seen;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    ScopedSeedClock clock(seed);
    TPoints p{{0, 0}, kUnwritten, kUnwritten, {240, 0}};
    ScratchControls(p, 0, 0, true);
    EXPECT_EQ(p[1].x, 120);
    EXPECT_EQ(p[1].y, -p[2].y);
    EXPECT_GE(std::abs(p[1].y), 30);
    EXPECT_LE(std::abs(p[1].y), 60);
    seen.insert(p[1].y);
  }
  EXPECT_GT(seen.size(), 4u);  // both sides and several distances occur
}

// Rectangle band scratches start on the outer outline and end on the inner one; which
// insets those are depends on the reach bits and the bevel bit.
TEST(BandScratchesTest, RectangleScratchesRunBetweenTheInsetOutlines) {
  struct Case {
    ElementStyle bits;
    double outer, inner;  // insets in mm for LW 2, SW 0.2
  };
  const Case cases[] = {
      {0, 0.6, 1.4},  // D = max(LW / 4, 0.4) + SW / 2
      {kScratchReachOuter, 0.0, 1.4},
      {kScratchReachInner, 0.6, 2.0},
      {kScratchReachOuter | kScratchReachInner, 0.0, 2.0},
      {sfBevelJoins, 0.5, 1.5},
      {kScratchRadial | kEven, 0.6, 1.4},
  };
  MarkGeometry geometry;
  geometry.lw = 2;
  for (const Case& c : cases) {
    MarkedShape shape(ekRectangle, WithCount(6) | c.bits, geometry);
    ASSERT_TRUE(shape.Build());
    const auto on_box = [&](TPoint p, double t) {
      const TPoint tl = Twips(kCx - 10 + t, kCy - 5 + t), br = Twips(kCx + 10 - t, kCy + 5 - t);
      const bool inside = p.x >= tl.x && p.x <= br.x && p.y >= tl.y && p.y <= br.y;
      return inside && (p.x == tl.x || p.x == br.x || p.y == tl.y || p.y == br.y);
    };
    for (int i = 0; i < 6; ++i) {
      EXPECT_TRUE(on_box(shape.At(4 * i), c.outer)) << c.bits << " scratch " << i;
      EXPECT_TRUE(on_box(shape.At(4 * i + 3), c.inner)) << c.bits << " scratch " << i;
    }
  }
}

TEST(BandScratchesTest, EvenRadialScratchesOfAnEllipseAreEvenlySpacedAndRadial) {
  // LW 1: D = max(0.25, 0.3) + 0.1 = 0.4, so the scratches run from the ellipse of
  // semi-axes 9.6 x 4.6 to that of 9.4 x 4.4. The first lies within half a step of angle
  // 0 at a random offset; seed 0 makes that offset 1 / 2^32 of it.
  MarkedShape shape(ekEllipse, WithCount(4) | kScratchRadial | kEven);
  ASSERT_TRUE(shape.Build(0));
  const TPoint expected[][2] = {
      {Twips(kCx + 9.6, kCy), Twips(kCx + 9.4, kCy)},
      {Twips(kCx, kCy - 4.6), Twips(kCx, kCy - 4.4)},
      {Twips(kCx - 9.6, kCy), Twips(kCx - 9.4, kCy)},
      {Twips(kCx, kCy + 4.6), Twips(kCx, kCy + 4.4)},
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(shape.At(4 * i), expected[i][0]) << i;
    EXPECT_EQ(shape.At(4 * i + 3), expected[i][1]) << i;
  }
}

// Two scratches of every kind and placement under the seed clock starting at 7: the
// outer and inner ends of both. Recorded from a reviewed build (the contact sheet shows
// them); they guard against unnoticed changes of the placement rules.
TEST(BandScratchesTest, GoldenScratchEndsPerKindAndPlacement) {
  struct Golden {
    int kind;
    ElementStyle bits;
    TPoint ends[4];
  };
  const Golden goldens[] = {
      {0, 0x0, {{1947, 634}, {1961, 655}, {933, 806}, {919, 785}}},
      {0, 0x200, {{1947, 634}, {1933, 662}, {933, 806}, {947, 778}}},
      {0, 0x400, {{1974, 624}, {1961, 655}, {906, 816}, {919, 785}}},
      {0, 0x800, {{1670, 484}, {1666, 494}, {1156, 498}, {1162, 507}}},
      {0, 0x4000800, {{1952, 632}, {1942, 636}, {928, 808}, {938, 804}}},
      {1, 0x0, {{1250, 465}, {1179, 465}, {1630, 975}, {1701, 975}}},
      {1, 0x200, {{1250, 465}, {1183, 493}, {1630, 975}, {1697, 947}}},
      {1, 0x400, {{1247, 437}, {1179, 465}, {1633, 1003}, {1701, 975}}},
      {1, 0x800, {{1654, 459}, {1644, 471}, {1984, 634}, {1973, 632}}},
      {1, 0x4000800, {{1249, 459}, {1251, 471}, {1631, 981}, {1629, 969}}},
      {2, 0x0, {{1365, 465}, {1294, 465}, {1515, 975}, {1586, 975}}},
      {2, 0x200, {{1365, 465}, {1275, 493}, {1515, 975}, {1605, 947}}},
      {2, 0x400, {{1385, 437}, {1294, 465}, {1495, 1003}, {1586, 975}}},
      {2, 0x800, {{1741, 459}, {1725, 471}, {1984, 745}, {1973, 735}}},
      {2, 0x4000800, {{1369, 459}, {1361, 471}, {1511, 981}, {1519, 969}}},
      {3, 0x0, {{1322, 465}, {1251, 465}, {1558, 975}, {1629, 975}}},
      {3, 0x200, {{1322, 465}, {1242, 493}, {1558, 975}, {1638, 947}}},
      {3, 0x400, {{1331, 437}, {1251, 465}, {1549, 1003}, {1629, 975}}},
      {3, 0x800, {{1699, 459}, {1686, 471}, {1984, 701}, {1973, 695}}},
      {3, 0x4000800, {{1324, 459}, {1320, 471}, {1556, 981}, {1560, 969}}},
      {4, 0x0, {{1128, 652}, {1078, 602}, {1881, 465}, {1929, 474}}},
      {4, 0x200, {{1128, 652}, {1121, 604}, {1881, 465}, {1855, 508}}},
      {4, 0x400, {{1086, 649}, {1078, 602}, {1941, 437}, {1929, 474}}},
      {4, 0x800, {{1339, 871}, {1345, 860}, {1614, 798}, {1604, 791}}},
      {4, 0x4000800, {{1120, 651}, {1137, 652}, {1893, 459}, {1869, 471}}},
      {5, 0x0, {{1158, 609}, {1094, 641}, {1722, 831}, {1786, 799}}},
      {5, 0x200, {{1158, 609}, {1130, 655}, {1722, 831}, {1750, 785}}},
      {5, 0x400, {{1122, 595}, {1094, 641}, {1758, 845}, {1786, 799}}},
      {5, 0x800, {{1410, 477}, {1411, 489}, {1734, 609}, {1719, 614}}},
      {5, 0x4000800, {{1151, 607}, {1165, 612}, {1729, 833}, {1715, 828}}},
      {6, 0x0, {{1885, 527}, {1928, 542}, {1041, 927}, {1090, 939}}},
      {6, 0x200, {{1885, 527}, {1908, 562}, {1041, 927}, {1105, 915}}},
      {6, 0x400, {{1909, 508}, {1933, 544}, {1019, 948}, {1085, 938}}},
      {6, 0x800, {{1086, 943}, {1092, 934}, {1286, 974}, {1289, 963}}},
      {6, 0x4000800, {{1890, 523}, {1882, 532}, {1037, 931}, {1043, 922}}},
      {7, 0x0, {{980, 641}, {1044, 610}, {1454, 971}, {1500, 974}}},
      {7, 0x200, {{980, 641}, {1063, 632}, {1454, 971}, {1503, 946}}},
      {7, 0x400, {{950, 625}, {1044, 610}, {1472, 1001}, {1523, 975}}},
      {7, 0x800, {{830, 730}, {854, 729}, {2081, 655}, {2070, 658}}},
      {7, 0x4000800, {{974, 638}, {986, 645}, {1458, 977}, {1460, 966}}},
  };
  for (const Golden& golden : goldens) {
    MarkedShape shape(golden.kind, WithCount(2) | golden.bits, KindGeometry(golden.kind));
    ASSERT_TRUE(shape.Build(7));
    const TPoint ends[4] = {shape.At(0), shape.At(3), shape.At(4), shape.At(7)};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(ends[i], golden.ends[i])
          << "kind " << golden.kind << " bits " << golden.bits << " end " << i;
    }
  }
}

TEST(BandScratchesTest, EveryKindKeepsItsScratchesShortAndInsideTheElementBox) {
  const ElementStyle variants[] = {0,
                                   kScratchReachOuter,
                                   kScratchReachInner,
                                   kScratchRadial,
                                   kScratchRadial | kEven,
                                   sfBevelJoins | kEven};
  struct KindCase {
    int kind;
    double p12, p13;
  };
  const KindCase kinds[] = {
      {ekEllipse, 0, 0},        {ekRectangle, 0, 0},        {ekRoundRect, 3, 0},
      {ekChamferRect, 2, 0},    {ekTriangle, 0, 0},         {ekLozenge, 0, 0},
      {ekClippedEllipse, 6, 0}, {ekClippedEllipse, 0.2, 0}, {ekClippedEllipse, 12, 0},
      {ekPointedEllipse, 4, 6}, {ekPointedEllipse, 0, 0}};
  for (const KindCase& k : kinds) {
    for (ElementStyle bits : variants) {
      MarkGeometry geometry;
      geometry.p12 = k.p12;
      geometry.p13 = k.p13;
      MarkedShape shape(k.kind, WithCount(9) | bits, geometry);
      ASSERT_TRUE(shape.Build());
      const TPoint tl = Twips(kCx - 10, kCy - 5), br = Twips(kCx + 10, kCy + 5);
      for (int i = 0; i < 9; ++i) {
        for (int j : {0, 3}) {
          const TPoint p = shape.At(4 * i + j);
          EXPECT_TRUE(p.x >= tl.x && p.x <= br.x && p.y >= tl.y && p.y <= br.y)
              << "kind " << k.kind << " p12 " << k.p12 << " bits " << bits << " scratch " << i
              << " at " << p.x << "," << p.y;
        }
        EXPECT_NE(shape.At(4 * i), shape.At(4 * i + 3)) << "kind " << k.kind;
        // A scratch crosses the 1 mm band, with at most a little sideways deviation.
        const TPoint a = shape.At(4 * i), b = shape.At(4 * i + 3);
        EXPECT_LT(std::hypot(b.x - a.x, b.y - a.y), 4 * 1440 / 25.4)
            << "kind " << k.kind << " p12 " << k.p12 << " bits " << bits << " scratch " << i;
      }
    }
  }
}

TEST(BandScratchesTest, ClippedEllipseSharesItsScratchesBetweenSidesAndArcs) {
  MarkGeometry geometry;
  geometry.p12 = 6;
  MarkedShape shape(ekClippedEllipse, WithCount(10), geometry);
  ASSERT_TRUE(shape.Build());
  // D = 0.5: the outer straight sides lie at x = cx -+ 9.5.
  const std::int32_t left = Twips(kCx - 9.5, 0).x, right = Twips(kCx + 9.5, 0).x;
  int on_sides = 0;
  for (int i = 0; i < 10; ++i) {
    const TPoint p = shape.At(4 * i);
    if (p.x == left || p.x == right) ++on_sides;
  }
  const double a0 = 20 / (2 * std::cos(std::asin(0.6)));
  const double phi = std::acos(9.5 / (a0 - 0.5));
  const double arc = EllipticArcLength(a0 - 0.5, 4.5, phi, std::acos(-1.0) - phi);
  EXPECT_EQ(on_sides, static_cast<int>(10 * 6 / (6 + arc)));
}

TEST(BandScratchesTest, ClippedEllipseSideScratchesStayOnTheirSide) {
  MarkGeometry geometry;
  geometry.p12 = 6;
  // D = 0.5: the outer straight sides lie at x = cx -+ 9.5, the inner ones at -+ 9.5 too
  // (LW - D); a scratch starting on one must end on the same side.
  const std::int32_t left = Twips(kCx - 9.5, 0).x, right = Twips(kCx + 9.5, 0).x;
  int on_sides = 0;
  for (std::uint32_t seed = 1; seed < 40; ++seed) {
    MarkedShape shape(ekClippedEllipse, WithCount(12), geometry);
    ASSERT_TRUE(shape.Build(seed * 97));
    for (int i = 0; i < 12; ++i) {
      const TPoint a = shape.At(4 * i), b = shape.At(4 * i + 3);
      if (a.x != left && a.x != right) continue;
      ++on_sides;
      EXPECT_EQ(b.x, a.x) << "seed " << seed << " scratch " << i;
    }
  }
  EXPECT_GT(on_sides, 40);
}

TEST(BandScratchesTest, NothingIsLeftInTheSlotsOfASkippedElement) {
  // A first build fills the slots; once the element is too small or its line too thin
  // the slots are cleared, so that drawing never shows the scratches of an old shape.
  struct Case {
    double w, h, lw;
  };
  const Case skipped[] = {{1.0, 10, 1}, {20, 1.0, 1}, {20, 10, 0.09}};
  for (const Case& c : skipped) {
    MarkedShape shape(ekRectangle, WithCount(3));
    ASSERT_TRUE(shape.Build());
    EXPECT_NE(shape.At(0), TPoint{});
    MarkGeometry small;
    small.w = c.w;
    small.h = c.h;
    small.lw = c.lw;
    shape.g = small.Values();
    shape.style |= sfRebuild;
    ASSERT_TRUE(shape.Build());
    EXPECT_FALSE(BandScratchesFit(ElementGeometry(shape.g), shape.style, ekRectangle));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(shape.At(i), TPoint{}) << c.w << " " << c.lw;
  }
}

TEST(BandScratchesTest, EdgePatternOrNoCountBuildsNoScratches) {
  for (ElementStyle style : {WithCount(0), WithCount(5, 2), WithCount(7, 1)}) {
    MarkedShape shape(ekEllipse, style);
    ASSERT_TRUE(shape.Build());
    const std::int64_t marks = shape.n - (EdgePattern(style) == 0 ? 6 : 8);
    for (std::int64_t i = 0; i < marks; ++i) EXPECT_EQ(shape.At(i), kUnwritten) << style;
  }
}

TEST(BandScratchesTest, ScratchesChangeWithEachRebuildOnly) {
  MarkedShape shape(ekRoundRect, WithCount(5));
  shape.g[kGeoParam12] = 3;
  ASSERT_TRUE(shape.Build(100));
  const TPoints first = shape.points;
  ASSERT_FALSE(shape.Build(999));  // no rebuild asked: nothing moves
  EXPECT_EQ(shape.points, first);
  shape.style |= sfRebuild;
  ASSERT_TRUE(shape.Build(999));
  EXPECT_NE(shape.points, first);
  shape.style |= sfRebuild;
  ASSERT_TRUE(shape.Build(100));
  EXPECT_EQ(shape.points, first);  // the same clock gives the same scratches
}

TEST(ScratchStripsTest, StripsAreShiftedCopiesOfTheFirst) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    for (ElementStyle even : {ElementStyle{0}, kEven}) {
      TPoints p(4 * 5, kUnwritten);
      {
        ScopedSeedClock clock(seed);
        ASSERT_TRUE(ScratchStrips(p, 0, WithCount(5) | even, 20, 10, kCx, kCy));
      }
      const bool down = p[0].y == Twips(0, kCy - 5).y && p[3].y == Twips(0, kCy + 5).y;
      const bool across = p[0].x == Twips(kCx - 10, 0).x && p[3].x == Twips(kCx + 10, 0).x;
      ASSERT_TRUE(down || across) << seed;
      std::int64_t previous = 0;
      for (int i = 1; i < 5; ++i) {
        const std::int64_t d = down ? p[4 * i].x - p[0].x : p[4 * i].y - p[0].y;
        EXPECT_GT(d, previous) << seed;
        previous = d;
        for (int j = 0; j < 4; ++j) {
          const TPoint a = p[static_cast<std::size_t>(j)],
                       b = p[static_cast<std::size_t>(4 * i + j)];
          EXPECT_EQ(down ? b.y - a.y : b.x - a.x, 0);
          EXPECT_EQ(down ? b.x - a.x : b.y - a.y, d);
        }
      }
      if (even) {
        const std::int64_t d1 = down ? p[4].x - p[0].x : p[4].y - p[0].y;
        const std::int64_t d4 = down ? p[16].x - p[0].x : p[16].y - p[0].y;
        EXPECT_LE(std::llabs(d4 - 4 * d1), 2) << seed;
      }
    }
  }
}

TEST(ScratchStripsTest, RefusesWithoutStripsOrRoom) {
  TPoints p(7, kUnwritten);
  EXPECT_FALSE(ScratchStrips(p, 0, WithCount(0), 20, 10, kCx, kCy));
  EXPECT_FALSE(ScratchStrips(p, 0, WithCount(2), 20, 10, kCx, kCy));
  EXPECT_FALSE(ScratchStrips(p, -1, WithCount(1), 20, 10, kCx, kCy));
  EXPECT_EQ(p, TPoints(7, kUnwritten));
}

TEST(ScratchStripsTest, StarsGetTheirStripsWithTheirOutline) {
  MarkedShape shape(ekStar, WithCount(3) | sfFilled);
  ASSERT_TRUE(shape.Build());
  for (int i = 0; i < 12; ++i) EXPECT_NE(shape.At(i), kUnwritten);
}

TEST(ScratchStripsTest, HugeBoxesSaturateTheStrips) {
  // A star or picture box from stored geometry: strips far beyond any page end on the
  // coordinate limits instead of overflowing.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    TPoints p(4 * 3, kUnwritten);
    ScopedSeedClock clock(seed);
    ASSERT_TRUE(ScratchStrips(p, 0, WithCount(3), 1e300, 1e300, 0, 0));
    EXPECT_EQ(std::count(p.begin(), p.end(), kUnwritten), 0) << seed;
  }
}

}  // namespace
}  // namespace tessaroxa::geometry

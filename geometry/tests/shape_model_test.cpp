/*
 * Checks the twips shape model that BuildShapeModel writes into a point buffer sized by
 * ShapeDataSize, along with TwipsPoint, BuildImageBox and UpdatePathDevicePoints. Each test builds
 * a Shape whose buffer starts filled with kUnwritten. It then compares either the tail of the
 * model half (the points just before index 2n) or the reference point at 2n+1. This shows both the
 * values written and which entries the builder left alone. The style word is passed in and
 * changed: a successful build clears sfRebuild and sets sfDeviceStale, and a refused one leaves
 * the style as it was.
 */
#include "geometry/shape_model.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "geometry/element_kind.h"
#include "geometry/point_layout.h"

namespace tessaroxa::geometry {
namespace {

// A point still equal to this after a build was not written by the builder, so every test can tell
// untouched slots from written ones.
constexpr TPoint kUnwritten{-1, -1};

// An element centred at (25.4, 12.7) mm = (1440, 720) twips on a 50.8 x 25.4 seal.
std::array<double, kGeometryCount> Geometry(double w, double h, double lw, double p11 = 0,
                                            double p12 = 0, double p13 = 0, double sw = 0) {
  // Index order is dpi, seal origin x and y, seal width and height, two offsets, then W, H, LW,
  // SW, P11, P12, P13. SW is the last parameter but lands at index 10, ahead of P11. With a 50.8 x
  // 25.4 mm seal and zero offsets, the element centre is 25.4 mm = 1440 twips across and 720 down.
  return {254, 0, 0, 50.8, 25.4, 0, 0, w, h, lw, sw, p11, p12, p13, 0, 0};
}

// A freshly sized buffer of a kind, every point marked unwritten.
struct Shape {
  // Passed by reference to the builder, so after Build it shows which flags the builder cleared or
  // set.
  ElementStyle style;
  int kind;
  TPoints points;
  // The point count for this style and kind. The model half is the first 2n entries and the
  // reference point is entry 2n + 1, so n fixes where Tail and Reference look.
  int n;

  // sfRebuild is always added so a build is pending. The buffer has exactly the ShapeDataSize
  // length for that style, which is the baseline the short-buffer test shrinks by one.
  Shape(int kind_, ElementStyle extra = 0)
      : style(sfRebuild | extra),
        kind(kind_),
        points(static_cast<std::size_t>(ShapeDataSize(style, kind_)), kUnwritten),
        n(ShapePointCount(style, kind_)) {}

  bool Build(const std::array<double, kGeometryCount>& g) {
    return BuildShapeModel(points, ElementGeometry(g), style, kind);
  }
  // The last `count` points of the model half.
  TPoints Tail(int count) const {
    // With n = 14, Tail(6) is entries 22 to 27, the six points just before the end of the model
    // half.
    return TPoints(points.begin() + 2 * n - count, points.begin() + 2 * n);
  }
  // Entry 2n + 1, for example 29 when n = 14.
  TPoint Reference() const { return points[static_cast<std::size_t>(2 * n + 1)]; }
};

// Puts the option value at bit 4 and up of the style word, the same field Option in
// shape_kinds_win.h fills.
ElementStyle Option(int value) { return static_cast<ElementStyle>(value) << 4; }

TEST(ShapeModelTest, TwipsPointRoundsHalvesToEven) {
  // 25.4 mm is one inch, so it is exactly 1440 twips.
  EXPECT_EQ(TwipsPoint(25.4, -12.7), (TPoint{1440, -720}));
  // 0.3175 mm is 18 twips exactly; 0.30868... lands on 17.5 and 0.3263... on 18.5.
  EXPECT_EQ(TwipsPoint(17.5 * 25.4 / 1440, 18.5 * 25.4 / 1440), (TPoint{18, 18}));
  // Results past the 32-bit range saturate at its ends instead of wrapping.
  EXPECT_EQ(TwipsPoint(1e12, -1e12), (TPoint{0x7FFFFFFF, -0x7FFFFFFF - 1}));
}

// Kind 10 is left out of the loop and checked separately below, because a path with a point count
// still refuses to build.
TEST(ShapeModelTest, NothingIsWrittenWithoutARebuildOrOutsideTheBuffer) {
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
    Shape shape(kind);
    // With no rebuild pending, Build must return false, write nothing and leave the style at zero,
    // so sfDeviceStale is not set either.
    shape.style &= ~sfRebuild;
    EXPECT_FALSE(shape.Build(Geometry(20, 16, 1, 2, 3, 4)));
    EXPECT_EQ(shape.style, 0u);
    EXPECT_EQ(shape.points, TPoints(shape.points.size(), kUnwritten)) << kind;

    Shape short_buffer(kind);
    short_buffer.points.pop_back();
    EXPECT_FALSE(short_buffer.Build(Geometry(20, 16, 1, 2, 3, 4)));
    // A buffer one point short is refused too, and sfRebuild stays set so the rebuild remains
    // pending.
    EXPECT_EQ(short_buffer.style, sfRebuild);
    EXPECT_EQ(short_buffer.points, TPoints(short_buffer.points.size(), kUnwritten)) << kind;
  }
  Shape path(ekPath, 2u << 16);
  EXPECT_FALSE(path.Build(Geometry(20, 16, 1)));
  // Even with sfRebuild set and a count of 2, BuildShapeModel does not build a path, and the
  // rebuild stays pending.
  EXPECT_EQ(path.style & sfRebuild, sfRebuild);
}

TEST(ShapeModelTest, EllipseAndRectangleKeepThreeBoxes) {
  // The half sizes are 720 x 360 twips and LW 2.54 mm is 144 twips. The first box is inset by LW /
  // 2 = 72 (792..2088 across) and the third by LW = 144 (864..2016). The middle box, 723..2157,
  // lies just inside the element's own edge.
  const TPoints boxes = {{792, 432},   {2088, 1008}, {723, 363},
                         {2157, 1077}, {864, 504},   {2016, 936}};
  for (int kind : {ekEllipse, ekRectangle}) {
    Shape shape(kind);
    ASSERT_TRUE(shape.Build(Geometry(25.4, 12.7, 2.54)));
    EXPECT_EQ(shape.style, sfDeviceStale);
    EXPECT_EQ(shape.Tail(6), boxes);
    // The element's top-left corner: 1440 - 720 and 720 - 360.
    EXPECT_EQ(shape.Reference(), (TPoint{720, 360}));
  }
}

TEST(ShapeModelTest, OutlinesGoBehindScratchesAndEdges) {
  // Two scratches: the scratch points n .. n+7 are left to the scratch builder.
  Shape scratched(ekEllipse, 2u << 16);
  ASSERT_TRUE(scratched.Build(Geometry(25.4, 12.7, 2.54)));
  // Two scratches give n = 14, so entries 0 to 21 stay unwritten, the boxes end at entry 27 and
  // the reference sits at 29.
  EXPECT_EQ(scratched.n, 14);
  EXPECT_EQ(scratched.Tail(6)[0], (TPoint{792, 432}));
  for (int i = 0; i < 22; ++i) EXPECT_EQ(scratched.points[i], kUnwritten) << i;
  EXPECT_EQ(scratched.points[29], (TPoint{720, 360}));

  // Edge mode: the band line sits before the three boxes and is not written here.
  Shape edged(ekRectangle, (8u << 16) | 1u);
  ASSERT_TRUE(edged.Build(Geometry(25.4, 12.7, 2.54)));
  // Eight edges in mode 1 give n = 36. The tail's first two entries are the band line, which
  // another builder fills.
  EXPECT_EQ(edged.n, 36);
  EXPECT_EQ(edged.Tail(8)[2], (TPoint{792, 432}));
  EXPECT_EQ(edged.Tail(8)[0], kUnwritten);
}

TEST(ShapeModelTest, RoundRectangleCornersAndThinCornerMode) {
  struct Case {
    double r, lw;
    TPoints tail;
  };
  // Each tail is a header entry, the centre-line box with its corner size, two entries written
  // only in thin-corner mode, then the outer and inner boxes each followed by a corner size. LW 1
  // mm is about 57 twips, so the centre line sits 28 inside (748) and the inner box 57 inside
  // (777).
  const Case cases[] = {
      {3,
       1,
       {{32768, 0},
        {748, 388},
        {2132, 1052},
        {283, 283},
        kUnwritten,
        kUnwritten,
        {723, 363},
        {2157, 1077},
        {333, 333},
        {777, 417},
        {2103, 1023},
        {227, 227}}},
      // 2R - LW is no wider than a twip: the centre line is drawn R / 2 inside.
      {0.5,
       1,
       {{0, 0},
        {734, 374},
        {2146, 1066},
        {28, 28},
        {755, 395},
        {2125, 1045},
        {723, 363},
        {2157, 1077},
        {50, 50},
        {777, 417},
        {2103, 1023},
        {0, 0}}},
      // R = 0 stays a plain rectangle.
      {0,
       1,
       {{32768, 0},
        {748, 388},
        {2132, 1052},
        {0, 0},
        kUnwritten,
        kUnwritten,
        {723, 363},
        {2157, 1077},
        {0, 0},
        {777, 417},
        {2103, 1023},
        {0, 0}}},
  };
  for (const auto& c : cases) {
    Shape shape(ekRoundRect);
    ASSERT_TRUE(shape.Build(Geometry(25.4, 12.7, c.lw, 0, c.r)));
    EXPECT_EQ(shape.Tail(12), c.tail) << c.r;
  }
}

TEST(ShapeModelTest, ChamferRectangleOctagonsAndThinCornerMode) {
  struct Case {
    double c;
    TPoints tail;
  };
  // Each tail is a header entry, the centre-line box, two entries used only in thin-corner mode,
  // then the outer and inner octagons with eight corners each. Where consecutive corners are
  // equal, an octagon has collapsed to a rectangle.
  const Case cases[] = {
      {3, {{1857713, 153}, {748, 388},  {2132, 1052}, kUnwritten,   kUnwritten,  {891, 363},
           {1989, 363},    {2157, 531}, {2157, 909},  {1989, 1077}, {891, 1077}, {723, 909},
           {723, 531},     {914, 417},  {1966, 417},  {2103, 554},  {2103, 886}, {1966, 1023},
           {914, 1023},    {777, 886},  {777, 554}}},
      // The cut vanishes on the centre line: the outline is drawn C inside.
      {0.2, {{0, 5},      {731, 371},  {2149, 1069}, {754, 394},   {2126, 1046}, {733, 363},
             {2147, 363}, {2157, 373}, {2157, 1067}, {2147, 1077}, {733, 1077},  {723, 1067},
             {723, 373},  {777, 417},  {2103, 417},  {2103, 417},  {2103, 1023}, {2103, 1023},
             {777, 1023}, {777, 1023}, {777, 417}}},
      // Cuts below 0.1 mm are none: thin-corner mode, with octagons whose corners
      // coincide.
      {0.05, {{0, 0},      {723, 363},  {2157, 1077}, {750, 390},   {2130, 1050}, {723, 363},
              {2157, 363}, {2157, 363}, {2157, 1077}, {2157, 1077}, {723, 1077},  {723, 1077},
              {723, 363},  {777, 417},  {2103, 417},  {2103, 417},  {2103, 1023}, {2103, 1023},
              {777, 1023}, {777, 1023}, {777, 417}}},
  };
  for (const auto& c : cases) {
    Shape shape(ekChamferRect);
    ASSERT_TRUE(shape.Build(Geometry(25.4, 12.7, 1, 0, c.c)));
    EXPECT_EQ(shape.Tail(21), c.tail) << c.c;
  }
}

TEST(ShapeModelTest, TrianglesByOrientation) {
  struct Case {
    int orientation;
    TPoints tail;
  };
  // Apex to the left: the first two points are the base ends on the right, and the third is the
  // apex at the centre height.
  const TPoints apex_left = {{1979, 308}, {1979, 1132}, {949, 720},   {2004, 271}, {2004, 1169},
                             {882, 720},  {1950, 350},  {1950, 1090}, {1026, 720}};
  // Each tail holds the centre-line, outer and inner triangles, base ends first and apex third.
  // Orientation 0 puts the apex below the base, 1 above it and 3 to the right. Of the values
  // shown, 5 and 7 give the same points as 2.
  const Case cases[] = {
      {0,
       {{924, 295},
        {1956, 295},
        {1440, 1120},
        {879, 270},
        {2001, 270},
        {1440, 1167},
        {975, 323},
        {1905, 323},
        {1440, 1067}}},
      {1,
       {{924, 1145},
        {1956, 1145},
        {1440, 320},
        {879, 1170},
        {2001, 1170},
        {1440, 273},
        {975, 1117},
        {1905, 1117},
        {1440, 373}}},
      {2, apex_left},
      {3,
       {{901, 308},
        {901, 1132},
        {1931, 720},
        {876, 271},
        {876, 1169},
        {1998, 720},
        {930, 350},
        {930, 1090},
        {1854, 720}}},
      {5, apex_left},
      {7, apex_left},
  };
  for (const auto& c : cases) {
    Shape shape(ekTriangle, Option(c.orientation));
    ASSERT_TRUE(shape.Build(Geometry(20, 16, 1)));
    EXPECT_EQ(shape.Tail(9), c.tail) << c.orientation;
  }
}

TEST(ShapeModelTest, LozengeDiamonds) {
  Shape shape(ekLozenge);
  ASSERT_TRUE(shape.Build(Geometry(20, 16, 1)));
  // Centre-line, outer and inner diamonds, each given as its left, top, right and bottom corners
  // around the centre (1440, 720).
  EXPECT_EQ(shape.Tail(12), (TPoints{{918, 720},
                                     {1440, 303},
                                     {1962, 720},
                                     {1440, 1137},
                                     {879, 720},
                                     {1440, 271},
                                     {2001, 720},
                                     {1440, 1169},
                                     {964, 720},
                                     {1440, 339},
                                     {1916, 720},
                                     {1440, 1101}}));
}

TEST(ShapeModelTest, ClippedEllipseSides) {
  Shape shape(ekClippedEllipse);
  ASSERT_TRUE(shape.Build(Geometry(20, 16, 1, 0, 6)));
  // Three outlines of six points each: the box's two corners, then four side ends. With P12 = 6 mm
  // the straight sides sit 163 twips above and below the centre on the centre line (557 and 883).
  EXPECT_EQ(shape.Tail(18), (TPoints{{857, 295},
                                     {2023, 1145},
                                     {1979, 557},
                                     {901, 557},
                                     {901, 883},
                                     {1979, 883},
                                     {832, 270},
                                     {2048, 1170},
                                     {2004, 551},
                                     {876, 551},
                                     {876, 889},
                                     {2004, 889},
                                     {885, 323},
                                     {1995, 1117},
                                     {1950, 564},
                                     {930, 564},
                                     {930, 876},
                                     {1950, 876}}));

  // No straight sides: the ellipse fills the box and the sides shrink to its ends.
  Shape full(ekClippedEllipse);
  ASSERT_TRUE(full.Build(Geometry(20, 16, 1, 0, 0)));
  const TPoints centre_line = full.Tail(18);
  // The sides meet at the centre height, 720, at both ends of the box.
  EXPECT_EQ(centre_line[0], (TPoint{901, 295}));
  EXPECT_EQ(centre_line[2], (TPoint{1979, 720}));
  EXPECT_EQ(centre_line[3], (TPoint{901, 720}));
}

TEST(ShapeModelTest, ClippedEllipseWhoseSidesReachTheHeightKeepsItsBoxInRange) {
  // Side lengths equal to or beyond the 16 mm height, including one just under it.
  for (double side : {16.0, 15.999999, 40.0}) {
    Shape shape(ekClippedEllipse);
    ASSERT_TRUE(shape.Build(Geometry(20, 16, 1, 0, side)));
    const TPoints tail = shape.Tail(18);
    for (int outline = 0; outline < 3; ++outline) {
      // Six points per outline, the same layout as in the previous test.
      const TPoint* p = &tail[static_cast<std::size_t>(6 * outline)];
      // The box lies far outside the element yet well inside the coordinate range.
      EXPECT_LT(p[0].x, -1000000) << side;
      EXPECT_GT(p[1].x, 1000000) << side;
      EXPECT_LT(p[1].x, 100000000) << side;
      // The sides run from the box's top to its bottom: a rectangle.
      EXPECT_EQ(p[2].y, p[0].y) << side;
      EXPECT_EQ(p[4].y, p[1].y) << side;
    }
  }
}

TEST(ShapeModelTest, PointedEllipseEdgesAndApex) {
  Shape shape(ekPointedEllipse);
  // P12 = 4 and P13 = 6. The tail has three outlines of five points: the box's two corners, two
  // edge points where the point starts, and the apex, which lies left of the box.
  ASSERT_TRUE(shape.Build(Geometry(24, 16, 1, 0, 4, 6)));
  EXPECT_EQ(shape.Tail(15), (TPoints{{1015, 295},
                                     {2092, 1145},
                                     {1050, 870},
                                     {1050, 570},
                                     {813, 720},
                                     {990, 270},
                                     {2117, 1170},
                                     {1030, 888},
                                     {1030, 552},
                                     {766, 720},
                                     {1043, 323},
                                     {2064, 1117},
                                     {1072, 851},
                                     {1072, 589},
                                     {866, 720}}));
  EXPECT_EQ(shape.Reference(), (TPoint{873, 266}));

  // Without a point it is a plain ellipse: edge points and apex at its left end.
  for (const auto& g : {Geometry(24, 16, 1, 0, 0, 6), Geometry(24, 16, 1, 0, 4, 0.05)}) {
    Shape plain(ekPointedEllipse);
    ASSERT_TRUE(plain.Build(g));
    const TPoints tail = plain.Tail(15);
    for (int outline = 0; outline < 3; ++outline) {
      // Five points per outline: the box corners at 0 and 1, the edge points at 2 and 3, and the
      // apex at 4.
      const TPoint* p = &tail[static_cast<std::size_t>(5 * outline)];
      EXPECT_EQ(p[2], p[4]);
      EXPECT_EQ(p[3], p[4]);
      EXPECT_EQ(p[4].x, p[0].x);
    }
  }
}

TEST(ShapeModelTest, StarOnTheCentreLineOrTheFullBox) {
  Shape open(ekStar, 2u << 16);
  ASSERT_TRUE(open.Build(Geometry(20, 16, 1)));
  // With a count of 2 and no fill, the ten points are five tips alternating with five inner
  // corners, laid on the centre line. The top tip is at y 358.
  EXPECT_EQ(open.Tail(10), (TPoints{{1440, 358},
                                    {1546, 608},
                                    {1892, 608},
                                    {1612, 763},
                                    {1719, 1013},
                                    {1440, 858},
                                    {1161, 1013},
                                    {1268, 763},
                                    {988, 608},
                                    {1334, 608}}));
  Shape filled(ekStar, sfFilled);
  ASSERT_TRUE(filled.Build(Geometry(20, 16, 1)));
  // Filled, the star reaches the element box itself: the top tip is at y 266 and the side tips are
  // at the box's left edge, 901.
  EXPECT_EQ(filled.Tail(10), (TPoints{{1440, 266},
                                      {1567, 580},
                                      {1979, 580},
                                      {1645, 773},
                                      {1773, 1087},
                                      {1440, 893},
                                      {1107, 1087},
                                      {1235, 773},
                                      {901, 580},
                                      {1313, 580}}));
  // An edge pattern changes neither the count nor the points.
  Shape patterned(ekStar, sfFilled | 3u | (8u << 16));
  // The edge count of 8 adds 32 points to the ten of the star itself.
  EXPECT_EQ(patterned.n, 10 + 32);
  ASSERT_TRUE(patterned.Build(Geometry(20, 16, 1)));
  EXPECT_EQ(patterned.Tail(10), filled.Tail(10));
}

TEST(ShapeModelTest, ArcBoxAndEndPoints) {
  Shape shape(ekArc);
  ASSERT_TRUE(shape.Build(Geometry(20, 16, 1, 0, 30.04, -90)));  // 30.04 degrees: 300 tenths
  // The first two points are the box corners. The next two are the arc's ends, the second being
  // the bottom middle of the box for P13 = -90. The other eight entries stay unwritten.
  const TPoints tail = shape.Tail(12);
  EXPECT_EQ(TPoints(tail.begin(), tail.begin() + 4),
            (TPoints{{901, 295}, {1979, 1145}, {1906, 507}, {1440, 1145}}));
  EXPECT_EQ(TPoints(tail.begin() + 4, tail.end()), TPoints(8, kUnwritten));
  EXPECT_EQ(shape.Reference(), (TPoint{873, 266}));
}

// Layouts 0 and 7 give the same points. Layout 1 is one line at cy, and 2 is that line split by
// the gap. Layout 3 is an upper and a lower line at cy -/+ B, and 4 is both of them split. Layout
// 5 adds uprights at cx -/+ 113. Layout 6 is one vertical line at cx.
TEST(ShapeModelTest, RuleLineLayouts) {
  // W 20, H 10, LW 1, gap G[11] 6, lower line P12 12, upright width SW 2: in twips
  // cx 1440, cy 720, W/2 567, B 255, gap/2 170, P12/2 340, upright offset 113.
  struct Case {
    int layout;
    TPoints points;
  };
  const TPoints layout3 = {{873, 465}, {2007, 465}, {1100, 975}, {1780, 975}};
  const Case cases[] = {
      {0, {{1298, 465}, {1582, 975}}},
      {7, {{1298, 465}, {1582, 975}}},
      {1, {{873, 720}, {2007, 720}}},
      {2, {{873, 720}, {1270, 720}, {1610, 720}, {2007, 720}}},
      {3, layout3},
      {4,
       {{873, 465},
        {1270, 465},
        {1610, 465},
        {2007, 465},
        {1100, 975},
        {1270, 975},
        {1610, 975},
        {1780, 975}}},
      {5,
       {{873, 465},
        {2007, 465},
        {1100, 975},
        {1780, 975},
        {1327, 465},
        {1327, 975},
        {1553, 465},
        {1553, 975}}},
      {6, {{1440, 437}, {1440, 1003}}},
  };
  for (const auto& c : cases) {
    Shape shape(ekRuleLines, Option(c.layout) | (1u << 16));
    ASSERT_TRUE(shape.Build(Geometry(20, 10, 1, 6, 12, 0, 2)));
    TPoints expected = c.points;
    // Padding to eight points makes shorter layouts also prove that their unused slots were left
    // untouched.
    expected.resize(8, kUnwritten);
    EXPECT_EQ(TPoints(shape.points.begin() + shape.n, shape.points.begin() + shape.n + 8), expected)
        << c.layout;
    // The left end of the upper line (1440 - 567) and the top of the element box (720 - 283.5,
    // rounded).
    EXPECT_EQ(shape.Reference(), (TPoint{873, 437}));
  }
  // A lower line longer than the upper one moves the reference point out.
  Shape wide(ekRuleLines, Option(3));
  ASSERT_TRUE(wide.Build(Geometry(20, 10, 1, 6, 30)));
  // P12 30 mm is 1701 twips, so the lower line's half is 850. The reference moves to 1440 - 850 =
  // 590, the left end of the wider line.
  EXPECT_EQ(wide.Reference(), (TPoint{590, 437}));
}

TEST(ShapeModelTest, PictureBoxKeepsItsScratchesWithinTwoTwips) {
  Shape shape(ekImage, 1u << 16);
  bool regenerate = false;
  // The first build starts from an unwritten buffer, so it always asks for the picture to be
  // regenerated.
  ASSERT_TRUE(BuildImageBox(shape.points, ElementGeometry(Geometry(25.4, 12.7, 0)), shape.style,
                            regenerate));
  EXPECT_TRUE(regenerate);  // from nothing to a box
  // The element's full box, 1440 +/- 720 by 720 +/- 360, written with no inset.
  EXPECT_EQ(shape.Tail(2), (TPoints{{720, 360}, {2160, 1080}}));
  EXPECT_EQ(shape.Reference(), kUnwritten);

  struct Case {
    double w;
    ElementStyle extra;
    bool regenerate;
  };
  const double twip = 25.4 / 1440;
  const Case cases[] = {
      {25.4, 0, false},           {25.4 + 2 * twip, 0, false},  // box 1442 twips wide
      {25.4 + 4 * twip, 0, true},                               // 1444
      {25.4 - 4 * twip, 0, true}, {25.4, 0x40, true},           // asked for
  };
  for (const auto& c : cases) {
    // Each case starts from a copy whose stored box is 1440 twips wide. A change of 2 twips keeps
    // the picture, while 4 twips in either direction, or the 0x40 flag, asks for a new one.
    Shape again = shape;
    again.style = sfRebuild | (1u << 16) | c.extra;
    ASSERT_TRUE(BuildImageBox(again.points, ElementGeometry(Geometry(c.w, 12.7, 0)), again.style,
                              regenerate));
    EXPECT_EQ(regenerate, c.regenerate) << c.w;
    // The build clears both sfRebuild and the 0x40 request, sets sfDeviceStale, and keeps the
    // count.
    EXPECT_EQ(again.style, sfDeviceStale | (1u << 16));
  }
  shape.style = 0x40 | (1u << 16);  // no rebuild pending: the request waits
  EXPECT_FALSE(
      BuildImageBox(shape.points, ElementGeometry(Geometry(30, 12.7, 0)), shape.style, regenerate));
  EXPECT_FALSE(regenerate);
  EXPECT_EQ(shape.style, 0x40u | (1u << 16));
}

TEST(ShapeModelTest, PathDevicePointsArePlacedFromTheSurfaceOffset) {
  // With a count of 2, the first two entries receive device pixels and the next two hold the path
  // in microns. Each device point is (stored micron point / 1000 + offset) x dpi / 25.4.
  auto g = Geometry(0, 0, 0);
  g[kGeoOffsetX] = 1.5;
  g[kGeoOffsetY] = 2;
  g[kGeoOriginX] = 100;  // not used by paths
  // A pending rebuild, a stale device box or both each trigger the update, and each clears both
  // flags.
  for (ElementStyle mark : {sfRebuild, sfDeviceStale, sfRebuild | sfDeviceStale}) {
    ElementStyle style = mark | (2u << 16) | sfClosedPath;
    TPoints points = {kUnwritten, kUnwritten, {1234, -500}, {0, 0}};
    ASSERT_TRUE(UpdatePathDevicePoints(points, ElementGeometry(g), style));
    EXPECT_EQ(style, (2u << 16) | sfClosedPath);
    // round(2.734 x 254 / 25.4) = 27, round(1.5 x 10) = 15, 1.5 x 10, 2 x 10.
    EXPECT_EQ(points, (TPoints{{27, 15}, {15, 20}, {1234, -500}, {0, 0}}));
  }
  ElementStyle clean = 2u << 16;
  TPoints points = {kUnwritten, kUnwritten, {1234, -500}, {0, 0}};
  // With neither flag set there is nothing to do, and the call returns false.
  EXPECT_FALSE(UpdatePathDevicePoints(points, ElementGeometry(g), clean));
  ElementStyle empty = sfRebuild;
  EXPECT_FALSE(UpdatePathDevicePoints(points, ElementGeometry(g), empty));
  // A zero point count is refused, and the rebuild stays pending.
  EXPECT_EQ(empty, sfRebuild);
  ElementStyle too_many = sfRebuild | (3u << 16);
  EXPECT_FALSE(UpdatePathDevicePoints(points, ElementGeometry(g), too_many));
  // A count of 3 needs more than the four entries given, so the call fails before writing any
  // device point.
  EXPECT_EQ(points[0], kUnwritten);
}

}  // namespace
}  // namespace tessaroxa::geometry

#include "geometry/text_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "geometry/element_buffer.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/tests/fixed_text_measure.h"
#include "geometry/text_device.h"
#include "geometry/text_guide.h"
#include "geometry/text_header.h"

namespace tessaroxa::geometry {
namespace {

constexpr ElementStyle kReversed = 0x2;
constexpr ElementStyle kTurned = 0x1;

ElementStyle Mode(int mode, int rotation = 0) {
  ElementStyle style = kDefaultStyle;
  SetStyleWordField(kFieldLayoutMode, mode, style);
  SetStyleWordField(kFieldCharRotation, rotation, style);
  return style;
}

// A text element at 1440 dpi (device pixels are twips) in a 40 mm seal, cells of 10 mm
// (567 twips) measured by fixed fonts.
class TextElement {
 public:
  TextElement(std::u16string text, int kind, ElementStyle style)
      : text_(std::move(text)), kind_(kind), style_(style), geometry_(16, 0.0) {
    geometry_[kGeoResolution] = 1440;
    geometry_[kGeoSealWidth] = geometry_[kGeoSealHeight] = 40;
    geometry_[kGeoWidth] = geometry_[kGeoHeight] = 40;
    geometry_[kGeoParam11] = geometry_[kGeoParam12] = 10;
  }

  std::vector<double>& geometry() { return geometry_; }
  ElementStyle& style() { return style_; }
  FixedTextMeasure& measure() { return measure_; }
  std::vector<TPoint>& points() { return points_; }

  // Sizes and initialises the buffer as the element does, then lays it out.
  bool Layout(const std::vector<TPoint>& guide = {}, std::int32_t field5 = 0,
              std::int32_t field6 = 0) {
    const auto n = static_cast<std::int64_t>(text_.size());
    points_.assign(
        static_cast<std::size_t>(TextDataSize(n, static_cast<std::int64_t>(guide.size()), style_)),
        TPoint{});
    const std::int32_t f5 = kind_ == ekPathText ? static_cast<std::int32_t>(guide.size()) : field5;
    TextDataInit(n, points_, guide, f5, field6, style_, kind_);
    style_ &= ~sfRebuild;
    return LayoutText(text_, ElementGeometry(geometry_), kind_, measure_, points_, style_);
  }

  TextLayout Blocks() const { return {static_cast<std::int64_t>(text_.size()), M(), 0}; }
  int M() const { return points_[kHeaderCounts].y; }
  TPoint Anchor(int g) const { return At(Blocks().Anchors() + g); }
  TPoint Map(int g) const { return At(Blocks().GlyphMap() + g); }
  TPoint Corner(int g, int c) const { return At(Blocks().Quads() + 4 * g + c); }
  bool QuadIsEmpty(int g) const {
    for (int c = 0; c < 4; ++c) {
      if (Corner(g, c) != TPoint{}) return false;
    }
    return true;
  }

 private:
  TPoint At(std::int64_t i) const { return points_[static_cast<std::size_t>(i)]; }

  std::u16string text_;
  int kind_;
  ElementStyle style_;
  std::vector<double> geometry_;
  std::vector<TPoint> points_;
  FixedTextMeasure measure_;
};

const std::vector<TPoint> kStraightGuide = {{0, 0}, {80000, 0}};  // 4535 twips

TEST(TextLayoutTest, FittedPathTextEndsAtThePathEnd) {
  TextElement e(u"ABCD", ekPathText, Mode(0));
  ASSERT_TRUE(e.Layout(kStraightGuide));
  ASSERT_EQ(e.M(), 4);
  EXPECT_EQ(e.Anchor(0).x, 0);
  EXPECT_EQ(e.Anchor(3).x + 567, 4535);
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(e.Map(g), (TPoint{0, g}));
    EXPECT_EQ(e.Anchor(g).y, 0);
  }
  EXPECT_EQ(e.points()[kHeaderFontCell], (TPoint{567, 567}));
  EXPECT_EQ(e.points()[kHeaderReferenceExtent], (TPoint{567, 567}));
}

TEST(TextLayoutTest, ReversedOrderShowsTheLastCharacterFirst) {
  for (int kind : {ekPathText, ekLineText}) {
    TextElement e(u"ABC", kind, Mode(1) | kReversed);
    ASSERT_TRUE(e.Layout(kind == ekPathText ? kStraightGuide : std::vector<TPoint>{}));
    ASSERT_EQ(e.M(), 3) << kind;
    EXPECT_EQ(e.Map(0).y, 2) << kind;
    EXPECT_EQ(e.Map(2).y, 0) << kind;
  }
}

TEST(TextLayoutTest, LineBreaksHaveNoGlyphs) {
  const struct {
    std::u16string text;
    std::vector<int> shows;
  } cases[] = {
      {u"AB\rCD", {0, 1, 3, 4}},    // the glyph of "C" shows character 3
      {u"AB\r\nCD", {0, 1, 4, 5}},  // nor does the line feed after a carriage return
      {u"\r", {}},
  };
  for (const auto& c : cases) {
    TextElement e(c.text, ekLineText, Mode(1));
    ASSERT_TRUE(e.Layout());
    ASSERT_EQ(e.M(), static_cast<int>(c.shows.size()));
    for (int g = 0; g < e.M(); ++g) EXPECT_EQ(e.Map(g).y, c.shows[static_cast<std::size_t>(g)]);
  }
  TextElement two(u"AB\rCD", ekLineText, Mode(1));
  ASSERT_TRUE(two.Layout());
  // Two rows: the first one extent below the box top, the second on its bottom.
  EXPECT_EQ(two.Anchor(0).y, 567);
  EXPECT_EQ(two.Anchor(2).y, 2268);
  ASSERT_TRUE(UpdateTextDevice(two.points(), two.Blocks(), 1440));
  EXPECT_EQ(CharBounds(two.points(), 2), DeviceRect{});
  EXPECT_NE(CharBounds(two.points(), 3), DeviceRect{});
}

TEST(TextLayoutTest, BlanksGetQuadrilateralsOnlyInAnAllBlankText) {
  TextElement spaces(u"   ", ekPathText, Mode(1));
  ASSERT_TRUE(spaces.Layout(kStraightGuide));
  ASSERT_EQ(spaces.M(), 3);
  for (int g = 0; g < 3; ++g) EXPECT_FALSE(spaces.QuadIsEmpty(g)) << g;

  TextElement gap(u"A B", ekPathText, Mode(1));
  ASSERT_TRUE(gap.Layout(kStraightGuide));
  ASSERT_EQ(gap.M(), 3);
  EXPECT_FALSE(gap.QuadIsEmpty(0));
  EXPECT_TRUE(gap.QuadIsEmpty(1));
  EXPECT_FALSE(gap.QuadIsEmpty(2));
}

TEST(TextLayoutTest, PathTextCornerSkipsTheEmptyQuadrilateralsOfBlanks) {
  TextElement e(u" A", ekPathText, Mode(1));
  const std::vector<TPoint> far_guide = {{50000, 50000}, {150000, 50000}};
  ASSERT_TRUE(e.Layout(far_guide));
  ASSERT_EQ(e.M(), 2);
  const TPoint corner = e.points()[kHeaderCorner];
  EXPECT_GT(corner.x, 2800);  // the "A", not the blank's (0, 0)
  EXPECT_GT(corner.y, 2000);
}

TEST(TextLayoutTest, RoundSealTopTextReadsUprightAtTheTop) {
  // Turned arc text at angle 0 sits centred on the top of the ellipse.
  TextElement e(u"ABC", ekArcText, Mode(0) | kTurned);
  ASSERT_TRUE(e.Layout({}, 1200, 0));
  ASSERT_EQ(e.M(), 3);
  int middle = -1;
  for (int g = 0; g < 3; ++g) {
    if (e.Map(g).y == 1) middle = g;
  }
  ASSERT_GE(middle, 0);
  EXPECT_EQ(e.Map(middle).x, 0);
  // Left to right: "A" left of "B" left of "C".
  int at[3] = {};
  for (int g = 0; g < 3; ++g) at[e.Map(g).y] = e.Anchor(g).x;
  EXPECT_LT(at[0], at[1]);
  EXPECT_LT(at[1], at[2]);
  // The middle anchor lies half a glyph left of the top of the 40 mm circle (centre
  // 1134, radius 1134 twips).
  EXPECT_NEAR(e.Anchor(middle).x, 1134 - 567 / 2, 3);
  EXPECT_NEAR(e.Anchor(middle).y, 0, 2);
}

TEST(TextLayoutTest, TextsThatCannotBeLaidOut) {
  TextElement no_path(u"AB", ekPathText, Mode(0));
  EXPECT_FALSE(no_path.Layout({{0, 0}}));
  // A guide of no length is laid out, but no glyph finds a place on it.
  TextElement one_spot(u"AB", ekPathText, Mode(0));
  EXPECT_TRUE(one_spot.Layout({{5, 5}, {5, 5}}));
  EXPECT_EQ(one_spot.M(), 0);
  TextElement no_words(u"   ", ekArcText, Mode(3, 1));
  EXPECT_FALSE(no_words.Layout());
  EXPECT_EQ(no_words.M(), 0);

  TextElement mismatch(u"AB", ekArcText, Mode(0));
  ASSERT_TRUE(mismatch.Layout());
  mismatch.points()[kHeaderCounts].x = 7;  // a header that does not match the text
  ElementStyle style = mismatch.style();
  FixedTextMeasure measure;
  EXPECT_FALSE(LayoutText(u"AB", ElementGeometry(mismatch.geometry()), ekArcText, measure,
                          mismatch.points(), style));
}

TEST(TextLayoutTest, WordModeMakesEachWordOneGlyph) {
  TextElement arc(u"AB  CDE F", ekArcText, Mode(3, 1));
  ASSERT_TRUE(arc.Layout());
  ASSERT_EQ(arc.M(), 3);
  // Line text drops the sideways rotation instead, and lays out characters.
  TextElement line(u"AB CD", ekLineText, Mode(3, 1));
  ASSERT_TRUE(line.Layout());
  EXPECT_EQ(GetStyleWordField(kFieldCharRotation, line.style()), 0);
  EXPECT_EQ(line.M(), 5);
}

TEST(TextLayoutTest, FontFittingScalesTheCellAndTheGlyphCells) {
  TextElement e(u"ABC", ekPathText, Mode(1));
  e.measure().average_width_percent = 50;  // 283 of the 567 twips: ratio 567 / 283
  ASSERT_TRUE(e.Layout(kStraightGuide));
  EXPECT_EQ(e.points()[kHeaderFontCell], (TPoint{1136, 567}));

  // A size offset of 1 mm on "B": 56.69 twips, times the ratio.
  const TextLayout layout = e.Blocks();
  e.points()[static_cast<std::size_t>(layout.CharOffsetPlane(kOffsetCellSize) + 1)] = {1000, 0};
  ElementStyle style = e.style();
  ASSERT_TRUE(LayoutText(u"ABC", ElementGeometry(e.geometry()), ekPathText, e.measure(), e.points(),
                         style));
  EXPECT_EQ(e.points()[static_cast<std::size_t>(layout.Cells() + 1)], (TPoint{1250, 567}));
  // Advances go with each glyph's own cell width.
  EXPECT_EQ(e.Anchor(1).x - e.Anchor(0).x, 1136);
  EXPECT_EQ(e.Anchor(2).x - e.Anchor(1).x, 1250);
}

TEST(TextLayoutTest, FullWidthFontsFitByTheReferenceCharacterAndKeepTheHeight) {
  const struct {
    int charset;
    TPoint fitted;
  } cases[] = {
      {134, {284, 567}},  // square glyphs twice the average: half the width; height kept
      {0, {567, 454}},    // by the average width; the height by the font's (125 %)
  };
  for (const auto& c : cases) {
    TextElement e(u"中文", ekPathText, Mode(1));
    e.measure().charset = c.charset;
    e.measure().b_width_percent = 200;
    e.measure().height_percent = 125;
    ASSERT_TRUE(e.Layout(kStraightGuide));
    EXPECT_EQ(e.points()[kHeaderFontCell], c.fitted) << c.charset;
  }
}

TEST(TextLayoutTest, ScratchStripsCrossTheGlyphs) {
  ElementStyle style = Mode(1);
  SetStyleWordField(kFieldScratchCount, 3, style);
  TextElement e(u"WORN", ekPathText, style);
  ASSERT_TRUE(e.Layout(kStraightGuide));
  const TextLayout layout{4, 4, 3};
  // The glyphs cover x 0 .. 2268 and y -454 .. 113 (baseline alignment); the strips run
  // from one edge of that box to the opposite one, top to bottom or left to right.
  for (int i = 0; i < 3; ++i) {
    const TPoint start = e.points()[static_cast<std::size_t>(layout.Scratches() + 4 * i)];
    const TPoint end = e.points()[static_cast<std::size_t>(layout.Scratches() + 4 * i + 3)];
    const bool down = std::abs(start.y + 454) <= 1 && std::abs(end.y - 113) <= 1;
    const bool across = std::abs(start.x) <= 1 && std::abs(end.x - 2268) <= 1;
    EXPECT_TRUE(down || across) << i << ": " << start.x << "," << start.y << " " << end.x << ","
                                << end.y;
  }
  EXPECT_NE(e.points()[static_cast<std::size_t>(layout.Scratches())],
            e.points()[static_cast<std::size_t>(layout.Scratches() + 3)]);
}

TEST(TextLayoutTest, ShapedTextReordersWordsAndUsesTheBlankGlyph) {
  TextElement e(u"AB CD", ekPathText, Mode(2, 2));
  ASSERT_TRUE(e.Layout(kStraightGuide));
  EXPECT_EQ(e.points()[kHeaderFeedback].y, 3);
  ASSERT_EQ(e.M(), 5);
  const int shows[] = {1, 0, 2, 4, 3};
  for (int g = 0; g < 5; ++g) EXPECT_EQ(e.Map(g).y, shows[g]) << g;
}

TEST(TextLayoutTest, AnchorsOnTheCoordinateLimitStayThere) {
  // A guide moved to the coordinate limit by stored geometry; the smaller glyph's anchor
  // shift pushes it outward.
  const std::u16string text = u"AB";
  std::vector<double> geometry(16, 0.0);
  geometry[kGeoResolution] = 1440;
  geometry[kGeoParam11] = geometry[kGeoParam12] = 10;
  geometry[kGeoOffsetX] = 1e300;
  ElementStyle style = Mode(kLayoutNatural, 2);
  const std::vector<TPoint> guide = {{0, 0}, {0, 80000}};
  std::vector<TPoint> points(static_cast<std::size_t>(TextDataSize(2, 2, style)));
  TextDataInit(2, points, guide, 2, 0, style, ekPathText);
  ASSERT_TRUE(SetTextDelta(points, -5000, 0, 3, style));  // character 0: a smaller cell
  style &= ~sfRebuild;
  FixedTextMeasure measure;
  ASSERT_TRUE(LayoutText(text, ElementGeometry(geometry), ekPathText, measure, points, style));
  ASSERT_EQ(points[kHeaderCounts].y, 2);
  const TextLayout blocks{2, 2, 0};
  for (int g = 0; g < 2; ++g) {
    EXPECT_EQ(points[static_cast<std::size_t>(blocks.Anchors() + g)].x,
              std::numeric_limits<std::int32_t>::max())
        << g;
  }
}

TEST(TextGuideTest, GuideOffsetsBeyondAnyPageSaturate) {
  std::vector<double> values(16, 0.0);
  values[kGeoOffsetX] = 1e300;
  values[kGeoOffsetY] = -1e300;
  const std::vector<TPoint> path = {{1000, -1000}, {0, 0}};
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(GuidePointsToTwips(path, ElementGeometry(values)),
            (TPoints{{kMax, kMin}, {kMax, kMin}}));
}

}  // namespace
}  // namespace tessaroxa::geometry

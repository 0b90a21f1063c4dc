#include "geometry/text_glyphs.h"

#include <gtest/gtest.h>

namespace tessaroxa::geometry {
namespace {

TEST(TextGlyphsTest, FitsTheCellToTheFontsWidth) {
  const TPoint cell{300, 400};
  const struct {
    CellFontMetrics metrics;
    TPoint fitted;
    double ratio;
  } cases[] = {
      // Full-width charsets use the reference B-width and keep the height.
      {{134, 250, 999, 500}, {360, 400}, 1.2},
      {{128, 0, 999, 500}, {300, 400}, 1.0},
      // Others the average width, and the height goes by the font's height.
      {{0, 999, 150, 500}, {600, 320}, 2.0},
      {{238, 999, 0, 0}, {300, 400}, 1.0},
  };
  for (const auto& c : cases) {
    const FittedCell f = FitCellToFont(cell, c.metrics);
    EXPECT_EQ(f.cell, c.fitted) << c.metrics.charset;
    EXPECT_DOUBLE_EQ(f.ratio, c.ratio) << c.metrics.charset;
  }
  EXPECT_EQ(GlyphCell({600, 320}, {1000, -1000}, 2.0), (TPoint{713, 263}));
  EXPECT_EQ(GlyphAngleOffset(45049), 450);
  EXPECT_EQ(GlyphAngleOffset(-150), -2);
}

TEST(TextGlyphsTest, GlyphOrderOfPlainAndShapedText) {
  EXPECT_EQ(PlainGlyphOrder(3, false), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(PlainGlyphOrder(3, true), (std::vector<int>{2, 1, 0}));  // the first shows the last

  // "AB CD": glyphs 0-1, a blank, 3-4.
  const std::vector<bool> blank = {false, false, true, false, false};
  const struct {
    int rotation;
    bool reversed;
    std::vector<int> order;
  } cases[] = {
      {0, false, {0, 1, 2, 3, 4}}, {2, false, {1, 0, 2, 4, 3}},  // upside down: each word backwards
      {0, true, {3, 4, 2, 0, 1}},  // words in reverse order, each reading forward
      {2, true, {4, 3, 2, 1, 0}},  // the full reversal stands
      {1, true, {4, 3, 2, 1, 0}},  {3, false, {0, 1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShapedGlyphOrder(blank, c.rotation, c.reversed), c.order)
        << c.rotation << "/" << c.reversed;
  }
}

TEST(TextGlyphsTest, QuadrilateralsByAlignment) {
  const TPoint at{1000, 2000};
  const struct {
    int align;
    std::int32_t angle;
    GlyphQuad quad;
  } cases[] = {
      {0, 0, {{{1000, 2000}, {1100, 2000}, {1100, 2050}, {1000, 2050}}}},
      {2, 0, {{{1000, 2000}, {900, 2000}, {900, 2050}, {1000, 2050}}}},
      {8, 0, {{{1000, 2000}, {1100, 2000}, {1100, 1950}, {1000, 1950}}}},
      {10, 0, {{{1000, 2000}, {900, 2000}, {900, 1950}, {1000, 1950}}}},
      // Baselines start one descent lower.
      {24, 0, {{{1000, 2010}, {1100, 2010}, {1100, 1960}, {1000, 1960}}}},
      {26, 0, {{{1000, 2010}, {900, 2010}, {900, 1960}, {1000, 1960}}}},
      // Turned a quarter: the width runs up the page.
      {0, 900, {{{1000, 2000}, {1000, 1900}, {1050, 1900}, {1050, 2000}}}},
      {24, 900, {{{1010, 2000}, {1010, 1900}, {960, 1900}, {960, 2000}}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildGlyphQuad(at, c.angle, 100, 50, c.align, 10), c.quad)
        << c.align << "/" << c.angle;
  }
}

TEST(TextGlyphsTest, TurnedGlyphsOfAnotherSizeStayOnTheLine) {
  const GlyphFontMetrics glyph{120, 30};
  const GlyphFontMetrics base{100, 20};
  EXPECT_EQ(GlyphAnchorShift(0, 0, glyph, base), (TPoint{}));
  EXPECT_EQ(GlyphAnchorShift(900, 0, glyph, base), (TPoint{-20, 0}));
  EXPECT_EQ(GlyphAnchorShift(900, 2, glyph, base), (TPoint{-20, 0}));
  EXPECT_EQ(GlyphAnchorShift(900, 8, glyph, base), (TPoint{10, 0}));
  EXPECT_EQ(GlyphAnchorShift(1800, 10, glyph, base), (TPoint{0, -10}));
  EXPECT_EQ(GlyphAnchorShift(900, 24, glyph, base), (TPoint{}));
}

}  // namespace
}  // namespace tessaroxa::geometry

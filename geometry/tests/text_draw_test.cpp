/*
 * Tests drawing text elements onto a section canvas through the TextElementWin wrapper. Each test
 * sizes and fills the element's point buffer with Init, paints it with Draw, then checks canvas
 * pixel counts or reads per-character bounds back from that buffer. Selection and hover calls act
 * on the same buffer, passed as points() with high() as its last index, so Init must come before
 * them. SetUp installs the test fonts, and each test fails when a font file is missing.
 */
#include <gtest/gtest.h>

#include "geometry/tests/section_win.h"
#include "geometry/tests/text_element_win.h"

namespace tessaroxa::geometry {
namespace {

// A rectangle with all four edges zero stands for "no bounds"; blanks and line breaks report it
// because they have no quadrilateral.
bool Empty(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

class TextDrawTest : public testing::Test {
 protected:
  // InstallTestFonts caches its result in a static, so the fonts are added to the process only
  // once however many tests run.
  void SetUp() override { ASSERT_TRUE(InstallTestFonts()) << "font packages missing"; }
};

TEST_F(TextDrawTest, PathTextDrawsEveryCharacterAlongItsGuide) {
  SectionCanvas canvas(32, 200, 120);
  ASSERT_TRUE(canvas.ok());
  TextElementWin text(L"ABCD", 22, TextMode(1));
  // The guide is in 1/1000 mm, a straight line from x 2 mm to 45 mm at y 10 mm; for kind 22, Init
  // passes the guide's point count as field5.
  ASSERT_TRUE(text.Init({{2000, 10000}, {45000, 10000}}));
  ASSERT_TRUE(text.Draw(canvas.dc()));
  // M() reads points_[0].y, the number of glyphs laid out: four letters give four glyphs.
  ASSERT_EQ(text.M(), 4);
  EXPECT_GT(canvas.CountNot(kWhite), 100);
  ASSERT_NE(text.rgn(), nullptr);
  RECT box{};
  GetRgnBox(text.rgn(), &box);
  // Every character must lie horizontally inside the region's box, and each must start right of
  // the one before it along the guide.
  for (int c = 0; c < 4; ++c) {
    const RECT r = text.Bounds(c);
    EXPECT_FALSE(Empty(r)) << c;
    EXPECT_GE(r.left, box.left);
    EXPECT_LE(r.right, box.right);
    if (c > 0) {
      EXPECT_GT(r.left, text.Bounds(c - 1).left) << c;
    }
  }
  const POINT centre = GetCharCenter(text.points().data(), text.high(), 0);
  EXPECT_EQ(centre.x, (text.Bounds(0).left + text.Bounds(0).right) / 2);
  // Draw is expected to leave both of these style bits clear.
  EXPECT_EQ(text.style() & (kStyleRebuild | 0x40000000), 0u);
}

TEST_F(TextDrawTest, ARoundSealReadsUprightAtTheTop) {
  SectionCanvas canvas(32, 200, 200);
  // This is kind 20 with the 0x1 bit set, cells of 5 mm, and Init's arc span 1500 and angle 0.
  TextElementWin text(L"SEAL", 20, TextMode(0) | 0x1, kLatinFace, 40, 5);
  ASSERT_TRUE(text.Init({}, 1500, 0));
  ASSERT_TRUE(text.Draw(canvas.dc()));
  ASSERT_EQ(text.M(), 4);
  int previous_left = -1;
  for (int c = 0; c < 4; ++c) {
    const RECT r = text.Bounds(c);
    EXPECT_LT(r.bottom, 100) << c;  // above the centre of the 40 mm seal (151 px)
    // Strictly rising left edges mean the seal text reads left to right.
    EXPECT_GT(r.left, previous_left) << c;
    previous_left = r.left;
  }
  EXPECT_GT(canvas.CountNot(kWhite), 50);
}

TEST_F(TextDrawTest, UnusableTextsDrawNothing) {
  SectionCanvas canvas(32, 100, 100);
  // Empty text fails at Init, so Draw has nothing to paint.
  TextElementWin empty(L"", 21, TextMode(0));
  EXPECT_FALSE(empty.Init());
  EXPECT_FALSE(empty.Draw(canvas.dc()));
  // A 0.05 mm cell is about 0.19 px at 96 dpi; Init accepts it, but Draw returns false.
  TextElementWin tiny(L"A", 21, TextMode(0), kLatinFace, 40, 0.05);
  ASSERT_TRUE(tiny.Init());
  EXPECT_FALSE(tiny.Draw(canvas.dc()));
  TextElementWin short_guide(L"AB", 22, TextMode(0));
  // A single guide point reaches TextDataInit as a last index of 0, and Draw then refuses the
  // element.
  ASSERT_TRUE(short_guide.Init({{1000, 1000}}));
  EXPECT_FALSE(short_guide.Draw(canvas.dc()));
  EXPECT_EQ(canvas.CountNot(kWhite), 0);
}

TEST_F(TextDrawTest, SelectionHighlightIsDrawnAndErasedInXor) {
  SectionCanvas canvas(32, 220, 120);
  TextElementWin text(L"A BC", 22, TextMode(1));
  ASSERT_TRUE(text.Init({{2000, 12000}, {50000, 12000}}));
  ASSERT_TRUE(text.Draw(canvas.dc()));
  const int drawn = canvas.CountNot(kWhite);
  POINT* points = text.points().data();

  // With a device context, selecting character 2 (the "B") paints its highlight, so the count of
  // non-white pixels changes.
  ASSERT_TRUE(SetTextSelIndex(canvas.dc(), points, text.high(), 2, 0));
  EXPECT_EQ(GetTextSelIndex(points, text.high()), 2);
  EXPECT_NE(canvas.CountNot(kWhite), drawn);
  ASSERT_TRUE(SetTextSelIndex(canvas.dc(), points, text.high(), -1, 0));
  // The highlight is gone; the character's frame is back, as when the frames were shown.
  EXPECT_FALSE(SetTextSelIndex(canvas.dc(), points, text.high(), -1, 0));
  // "A BC" has characters 0 to 3, so index 4 is refused.
  EXPECT_FALSE(SetTextSelIndex(canvas.dc(), points, text.high(), 4, 0));

  // The blank has no quadrilateral: clicking where it lies selects nothing.
  ASSERT_TRUE(SetTextSelIndex(canvas.dc(), points, text.high(), 0, 0));
  const RECT a = text.Bounds(0);
  const RECT b = text.Bounds(2);
  // The probe lies halfway between the "A" and the "B" at the middle height of the row, where only
  // the blank lies.
  const int blank_x = (a.right + b.left) / 2;
  const int blank_y = (b.top + b.bottom) / 2;
  EXPECT_TRUE(Empty(text.Bounds(1)));
  EXPECT_EQ(TextSelectAtPos(canvas.dc(), points, text.high(), blank_x, blank_y, 0), -1);
  EXPECT_EQ(GetTextSelIndex(points, text.high()), -1);
  EXPECT_EQ(TextSelectAtPos(canvas.dc(), points, text.high(), (b.left + b.right) / 2,
                            (b.top + b.bottom) / 2, 0),
            2);
}

TEST_F(TextDrawTest, SelectAndClearRestoresThePicture) {
  SectionCanvas canvas(32, 220, 120);
  TextElementWin text(L"XYZ", 22, TextMode(1) | kStyleSelected);
  ASSERT_TRUE(text.Init({{2000, 12000}, {50000, 12000}}));
  text.style() |= kStyleSelected;
  ASSERT_TRUE(text.Draw(canvas.dc()));  // glyphs, guide and frames
  SectionCanvas before(32, 220, 120);
  // The canvas is snapshotted after the full draw so it can be compared pixel for pixel after
  // selecting and clearing.
  BitBlt(before.dc(), 0, 0, 220, 120, canvas.dc(), 0, 0, SRCCOPY);
  POINT* points = text.points().data();
  ASSERT_TRUE(SetTextSelIndex(canvas.dc(), points, text.high(), 1, 0));
  ASSERT_TRUE(SetTextSelIndex(canvas.dc(), points, text.high(), -1, 0));
  int differ = 0;
  for (int y = 0; y < 120; ++y) {
    // XOR-drawing the highlight twice must cancel out, so no pixel may differ.
    for (int x = 0; x < 220; ++x) differ += canvas.At(x, y) != before.At(x, y);
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(TextDrawTest, HoverFramesComeAndGoWithGraphicActivate) {
  SectionCanvas canvas(32, 220, 120);
  TextElementWin text(L"HI", 22, TextMode(1));
  ASSERT_TRUE(text.Init({{2000, 12000}, {30000, 12000}}));
  ASSERT_TRUE(text.Draw(canvas.dc()));
  const int drawn = canvas.CountNot(kWhite);
  const auto activate = [&](int active) {
    // The geometry array's last index is 15 (16 values), matching how Draw passes it.
    GraphicActivate(canvas.dc(), text.geometry().data(), 15, text.points().data(), text.high(),
                    active, text.rgn(), &text.style(), 22, true);
  };
  activate(1);
  const int shown = canvas.CountNot(kWhite);
  EXPECT_GT(shown, drawn);  // guide path and frames
  activate(1);              // already shown: nothing more
  EXPECT_EQ(canvas.CountNot(kWhite), shown);
  // Deactivating removes exactly what activation added.
  activate(0);
  EXPECT_EQ(canvas.CountNot(kWhite), drawn);
}

TEST_F(TextDrawTest, PrintModeDrawsNoFeedback) {
  SectionCanvas plain(32, 220, 120);
  SectionCanvas printed(32, 220, 120);
  TextElementWin a(L"AB", 22, TextMode(1));
  ASSERT_TRUE(a.Init({{2000, 12000}, {30000, 12000}}));
  ASSERT_TRUE(a.Draw(plain.dc()));
  TextElementWin b(L"AB", 22, TextMode(1));
  ASSERT_TRUE(b.Init({{2000, 12000}, {30000, 12000}}));
  b.style() |= kStyleSelected | kStylePrint;
  // With a null device context the selection is only recorded in the buffer; Draw in print mode
  // must still add no highlight or frames.
  ASSERT_TRUE(SetTextSelIndex(nullptr, b.points().data(), b.high(), 0, 0));
  ASSERT_TRUE(b.Draw(printed.dc()));
  EXPECT_EQ(printed.CountNot(kWhite), plain.CountNot(kWhite));
}

TEST_F(TextDrawTest, HollowTextWithATextureIsStrokedInInkAndFilledWithIt) {
  SectionCanvas canvas(32, 240, 160);
  TextElementWin text(L"O", 21, TextMode(1) | 0x200, kLatinFace, 40, 30);
  text.geometry()[9] = 0.3;
  ASSERT_TRUE(text.Init());
  SectionCanvas texture(32, 8, 8);
  texture.Fill(RGB(0, 0xC8, 0));
  HBITMAP pattern = static_cast<HBITMAP>(GetCurrentObject(texture.dc(), OBJ_BITMAP));
  ASSERT_TRUE(text.Draw(canvas.dc(), pattern));
  int ink = 0;
  int green = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 240; ++x) {
      const COLORREF p = canvas.At(x, y);
      // RGB(0x14, 0x28, 0x8C) is RGB(20, 40, 140), the ink in colors_[1] set by the constructor.
      ink += p == RGB(0x14, 0x28, 0x8C);
      green += p == RGB(0, 0xC8, 0);
    }
  }
  EXPECT_GT(ink, 20);
  EXPECT_GT(green, 20);
}

TEST_F(TextDrawTest, ScratchesAreDrawnInTheScratchColour) {
  SectionCanvas canvas(32, 240, 160);
  TextElementWin text(L"WORN", 21, TextMode(1) | (4u << 16), kLatinFace, 40, 9);
  text.geometry()[10] = 0.4;
  // colors()[2] is white by default; red makes the scratches countable.
  text.colors()[2] = RGB(255, 0, 0);
  ASSERT_TRUE(text.Init());
  ASSERT_TRUE(text.Draw(canvas.dc()));
  int red = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 240; ++x) red += canvas.At(x, y) == RGB(255, 0, 0);
  }
  EXPECT_GT(red, 20);
}

TEST_F(TextDrawTest, ShapedAndWordModesDrawTheirGlyphRecords) {
  const struct {
    int kind;
    DWORD style;
    int glyphs;
  } cases[] = {
      {22, TextMode(2), 5},     // shaped: one glyph per character here, the blank included
      {22, TextMode(2, 2), 5},  // upside down: each word reversed
      {20, TextMode(3, 1), 2},  // sideways words on an arc: one record per word
      {22, TextMode(3, 3), 2},
  };
  for (const auto& c : cases) {
    SectionCanvas canvas(32, 240, 200);
    TextElementWin text(L"AB CD", c.kind, c.style);
    // Only kind 22 gets a guide (2 mm to 58 mm at y 25 mm), and Init then replaces field5 with the
    // guide count. The arc kinds use span 2400 and angle 0.
    ASSERT_TRUE(text.Init(
        c.kind == 22 ? std::vector<POINT>{{2000, 25000}, {58000, 25000}} : std::vector<POINT>{},
        2400, 0));
    ASSERT_TRUE(text.Draw(canvas.dc())) << c.kind << "/" << c.style;
    ASSERT_EQ(text.M(), c.glyphs) << c.kind << "/" << c.style;
    EXPECT_GT(canvas.CountNot(kWhite), 50) << c.kind << "/" << c.style;
  }
  TextElementWin upside_down(L"AB CD", 22, TextMode(2, 2));
  ASSERT_TRUE(upside_down.Init({{2000, 25000}, {58000, 25000}}));
  // Layout still runs and succeeds without a device context, so the glyph map can be read.
  ASSERT_TRUE(upside_down.Draw(nullptr));
  // The map's y is the character a glyph shows: turned upside down, "AB" becomes 1, 0, the blank
  // stays 2, and "CD" becomes 4, 3.
  const int shows[] = {1, 0, 2, 4, 3};
  for (int g = 0; g < 5; ++g) EXPECT_EQ(upside_down.Map(g).y, shows[g]) << g;
  // The blank is the font's glyph of the space now, not the character code.
  EXPECT_NE(upside_down.points()[5].y, 0);
}

TEST_F(TextDrawTest, LineTextQueriesOfItsLineBreak) {
  SectionCanvas canvas(32, 200, 200);
  TextElementWin text(L"AB\rCD", 21, TextMode(1));
  ASSERT_TRUE(text.Init());
  ASSERT_TRUE(text.Draw(canvas.dc()));
  ASSERT_EQ(text.M(), 4);
  // Character 3, the "C", maps to glyph 2 because the carriage return gets no glyph.
  EXPECT_EQ(BoundsIndex(text.points().data(), text.high(), 3), 2);
  EXPECT_TRUE(Empty(text.Bounds(2)));
  EXPECT_GT(text.Bounds(3).top, text.Bounds(0).bottom);  // "C" on the second row
  const POINT size = GetCharSize(text.geometry().data(), 15, text.points().data(), text.high(), 0);
  // 6 / 25.4 × 96 is 22.68, which rounds to 23.
  EXPECT_EQ(size.x, 23);  // 6 mm at 96 dpi
}

TEST_F(TextDrawTest, CjkFontFitsByTheWidthOfItsReferenceCharacter) {
  SectionCanvas canvas(32, 200, 120);
  TextElementWin text(L"中文印章", 22, TextMode(1), kCjkFace);
  ASSERT_TRUE(text.Init({{2000, 12000}, {60000, 12000}}));
  ASSERT_TRUE(text.Draw(canvas.dc()));
  ASSERT_EQ(text.M(), 4);
  EXPECT_GT(canvas.CountNot(kWhite), 100);
  // Square glyphs in a square cell: each glyph about as wide as the cell (23 px).
  for (int c = 0; c < 4; ++c) {
    const RECT r = text.Bounds(c);
    // The allowance of 4 px covers the side bearings of each CJK glyph around the 23 px cell.
    EXPECT_NEAR(r.right - r.left, 23, 4) << c;
  }
}

}  // namespace
}  // namespace tessaroxa::geometry

/*
 * Checks what DefaultElementData builds for each element kind and seal size: the geometry values,
 * style bits, colours, text, font and point buffer size, and how SetPathBuffer and InitTextOnPath
 * put a path into that buffer. The unit texts are a shared table, so the fixture fills the default
 * texts before each test and clears them after. That way the text kinds get their default text and
 * font, and no test leaves texts behind for the next one. Table cases run under SCOPED_TRACE, so a
 * failure names its kind and seal.
 */
#include "sealmodel/element_defaults.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/text_header.h"
#include "sealmodel/tests/record_fixtures.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;

class ElementDefaultsTest : public testing::Test {
 protected:
  void SetUp() override { FillDefaultTexts(); }
  void TearDown() override { ClearUnitTexts(); }
};

TEST_F(ElementDefaultsTest, GeometryByKindAndSealSize) {
  // The first size is value-initialised. The tiny one leaves almost no room, yet the triangle and
  // arc text still get 2 by 2.
  const SealSize roomy{}, small{30, 20}, tiny{3, 1};
  struct Case {
    int kind;
    SealSize seal;
    // Only the listed indices of the sixteen geometry values are checked; the rest are not
    // constrained by that case.
    std::vector<std::pair<int, double>> values;  // geometry index, value
  };
  // Worked: the small seal of 30 by 20 gives the rectangle 28 by 18, two less each way, while the
  // lozenge takes 28 both ways.
  const Case cases[] = {
      {ekEllipse, roomy, {{7, 40}, {8, 40}, {9, 1.2}, {10, 0.1}, {11, 0.9}, {12, 0}}},
      {ekEllipse, {44, 43.9}, {{7, 40}, {8, 41.9}}},
      {ekRectangle, small, {{7, 28}, {8, 18}}},
      {ekTriangle, tiny, {{7, 2}, {8, 2}}},
      {ekRoundRect, roomy, {{12, 2.4}}},
      {ekChamferRect, roomy, {{12, 2.4}}},
      {ekLozenge, small, {{7, 28}, {8, 28}}},
      {ekClippedEllipse, small, {{12, 13.5}}},
      {ekPointedEllipse, small, {{7, 30}, {8, 28}, {9, 0.5}, {11, 0.375}, {12, 2}, {13, 7}}},
      {ekStar, roomy, {{7, 12}, {8, 12}, {11, 0}}},
      {ekArc, roomy, {{9, 0.5}, {11, 0}, {12, 30}, {13, 210}}},
      {ekPath, roomy, {{9, 0.01}, {11, 0}}},
      {ekRuleLines, small, {{7, 28}, {8, 10.5}, {9, 0.5}, {10, 0.5}, {11, 24}, {12, 28}}},
      {ekImage, roomy, {{7, 12}, {8, 40}, {11, 0}}},
      {ekArcText, roomy, {{7, 36}, {8, 36}, {9, 0}, {10, 0.1}, {11, 4}, {12, 8}}},
      {ekArcText, small, {{7, 22.5}, {8, 12.5}}},
      {ekArcText, tiny, {{7, 2}, {8, 2}}},
      {ekLineText, roomy, {{7, 36}, {8, 10}, {11, 3.75}}},  // 9 characters
      {ekPathText, roomy, {{7, 36}, {8, 36}, {11, 4}}},
  };
  for (const Case& c : cases) {
    const ElementData e = DefaultElementData(c.kind, c.seal);
    SCOPED_TRACE(testing::Message()
                 << "kind " << c.kind << " seal " << c.seal.width << "x" << c.seal.height);
    // The kind sits in the low bits with 0x4B00 or'd over it; for example, kind 20 gives 0x4B14.
    EXPECT_EQ(e.kindWord, static_cast<std::uint32_t>(c.kind) | 0x4B00u);
    EXPECT_EQ(e.TextureScale(), 75);
    // This is an ASSERT, so the index loop below never reads past the geometry vector.
    ASSERT_EQ(e.geometry.size(), 16u);
    for (const auto& [index, value] : c.values) EXPECT_DOUBLE_EQ(e.geometry[index], value) << index;
    // Every default carries a fingerprint code of -1 and has the rebuild flag set, whatever its
    // kind and size.
    EXPECT_EQ(e.fingerprintCode, -1);
    EXPECT_NE(e.styleWord & sfRebuild, 0u);
  }
}

TEST_F(ElementDefaultsTest, StyleColoursTextsAndBuffersByKind) {
  struct Case {
    int kind;
    ElementStyle style_bits;
    std::uint32_t pen;
    std::wstring text, font;
  };
  const Case cases[] = {
      {ekEllipse, kDefaultStyle, 0, L"", L""},
      {ekStar, kDefaultStyle | sfFilled, 0, L"", L""},
      {ekImage, kDefaultStyle | 0xB0, 0xFFFFFF, L"", L""},
      {ekArcText, kDefaultStyle | kTextTurnedFlag, 0, L"SEAL TEXT", L"Serif Face"},
      {ekLineText, kDefaultStyle, 0, L"SEAL TEXT", L"Serif Face"},
      {ekPathText, kDefaultStyle, 0, L"ON A PATH", L"Serif Face"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // An empty seal size is used, because only style, colours, text and font are compared here.
    const ElementData e = DefaultElementData(c.kind, {});
    // The marks the buffer steps leave (rebuild, active) are not the defaults' business.
    EXPECT_EQ(e.styleWord & ~(sfRebuild | sfActiveMark), c.style_bits);
    // Every default has four colours. Only the first, the pen, varies here: the picture kind sets
    // it to white.
    EXPECT_EQ(e.colors, (std::vector<std::uint32_t>{c.pen, 0x3000E6, 0xFFFFFF, 0}));
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(e.fontName, c.font);
  }
}

TEST_F(ElementDefaultsTest, BuffersAreSizedByKind) {
  EXPECT_EQ(DefaultElementData(ekEllipse, {}).points.size(),
            static_cast<std::size_t>(ShapeDataSize(kDefaultStyle, ekEllipse)));
  EXPECT_EQ(DefaultElementData(ekImage, {}).points.size(), 6u);  // 2 x 2 + 2
  const ElementData arc = DefaultElementData(ekArcText, {});
  // The arc text buffer is sized for the nine characters of its default text with no path points,
  // and the header count agrees with that.
  EXPECT_EQ(arc.points.size(), static_cast<std::size_t>(TextDataSize(9, 0, kDefaultStyle)));
  EXPECT_EQ(arc.points[kHeaderCounts].x, 9);
  // The header X field is read through the style word, because its layout depends on the style.
  EXPECT_EQ(GetDWordStyle(kFieldHeaderX, arc.points, arc.styleWord), 2600);
  // Path text gets no buffer until InitTextOnPath gives it a path.
  EXPECT_TRUE(DefaultElementData(ekPathText, {}).points.empty());
}

// With the texts cleared, a line text is built with no characters and an eight-point buffer.
TEST_F(ElementDefaultsTest, MissingTextsAreEmpty) {
  ClearUnitTexts();
  const ElementData line = DefaultElementData(ekLineText, {});
  EXPECT_TRUE(line.text.empty());
  EXPECT_DOUBLE_EQ(line.geometry[11], 4.0);  // no characters to share the width
  EXPECT_EQ(line.points.size(), 8u);
}

// The section is set under a lower-case name and found through kMessageBoxSection. An index that
// was never set reads as an empty string.
TEST_F(ElementDefaultsTest, TextTableIgnoresSectionCase) {
  SetUnitText(L"message_box", 3, L"Saved.");
  EXPECT_EQ(UnitText(kMessageBoxSection, 3), L"Saved.");
  EXPECT_EQ(UnitText(kMessageBoxSection, 4), L"");
}

TEST_F(ElementDefaultsTest, PathBufferFollowsItsPointCount) {
  ElementData path = DefaultElementData(ekPath, {});
  ASSERT_TRUE(SetPathBuffer(path, PathOf(3)));
  EXPECT_EQ(GetDWordStyle(kFieldScratchCount, path.points, path.styleWord), 3);
  // Three points give 32 entries, so each further path point adds ten.
  EXPECT_EQ(path.points.size(), 32u);  // 10K + 2
  EXPECT_EQ(StoredPathPoints(path), PathOf(3));
}

TEST_F(ElementDefaultsTest, APathLongerThanItsCountFieldLeavesTheElement) {
  // The count field holds 0-511; a wider count would spill into the flags above it.
  const struct {
    int points;
    bool fits;
  } cases[] = {{511, true}, {512, false}, {600, false}, {1100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    ElementData path = DefaultElementData(ekPath, {});
    // The test starts from a stored three-point path, so a refused set can be seen to keep it.
    ASSERT_TRUE(SetPathBuffer(path, PathOf(3)));
    const ElementData before = path;
    EXPECT_EQ(SetPathBuffer(path, PathOf(c.points)), c.fits);
    if (c.fits) {
      EXPECT_EQ(StoredPathPoints(path), PathOf(c.points));
      // 0x1FF0000 is nine bits from bit 16, the count field. On success only those bits of the
      // style word may change.
      EXPECT_EQ(path.styleWord & ~0x1FF0000u, before.styleWord & ~0x1FF0000u);
    } else {
      // A refused path leaves the whole element as it was, buffer and style included.
      EXPECT_EQ(path, before);
    }
  }
}

TEST_F(ElementDefaultsTest, TextOnPathKeepsItsPath) {
  ElementData text = DefaultElementData(ekPathText, {});
  // kReady means the path was stored and the buffer resized to hold the nine characters plus four
  // path points.
  EXPECT_EQ(InitTextOnPath(text, PathOf(4)), TextInit::kReady);
  EXPECT_EQ(StoredPathPoints(text), PathOf(4));
  EXPECT_EQ(text.points.size(), static_cast<std::size_t>(TextDataSize(9, 4, text.styleWord)));
}

}  // namespace
}  // namespace tessaroxa::sealmodel

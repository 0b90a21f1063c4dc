// The template designs against the drawing-tool table, their texts by language, and the
// template path built from pack texts: kept inside the template folder or refused.
#include "designer/seal_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "designer/command_table.h"
#include "geometry/element_kind.h"

namespace tessaroxa::designer {
namespace {

// Design i must name a command whose tag is kFirstTemplateTag plus i, so the design list and the
// command table have to stay in the same order.
TEST(SealTemplatesTest, OneDesignPerTemplateActionInTheirOrder) {
  const auto designs = TemplateDesigns();
  ASSERT_EQ(designs.size(), static_cast<std::size_t>(kTemplateCount));
  for (int i = 0; i < kTemplateCount; ++i) {
    const TemplateDesign& design = designs[static_cast<std::size_t>(i)];
    SCOPED_TRACE(design.action);
    const CommandSpec* command = FindCommand(design.action);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->tag, kFirstTemplateTag + i);
    ASSERT_FALSE(design.parts.empty());
    for (const TemplatePart& part : design.parts) {
      EXPECT_TRUE(geometry::IsShapeKind(part.kind) || geometry::IsTextKind(part.kind));
      // Only text kinds carry a TemplateText; a shape must have kNone and a text part must not.
      EXPECT_EQ(geometry::IsTextKind(part.kind), part.text != TemplateText::kNone);
      // Every element lies inside its seal.
      EXPECT_LE(std::abs(part.x) + part.width / 2, design.width / 2);
      EXPECT_LE(std::abs(part.y) + part.height / 2, design.height / 2);
    }
    // Round designs are square, 38 to 42 units across, and begin with an ellipse.
    if (design.round) {
      EXPECT_EQ(design.width, design.height);
      EXPECT_GE(design.width, 38);
      EXPECT_LE(design.width, 42);
      EXPECT_EQ(design.parts[0].kind, geometry::ekEllipse);
    }
  }
}

TEST(SealTemplatesTest, HanNamesGetHanTextsInSongTypefaceOthersLatin) {
  const std::wstring han[] = {L"Presets", L"公章"};
  const std::wstring latin[] = {L"Official seal", L"Presets"};
  // A name list holding a Han name gets the Han texts and face, a Latin-only list the Latin ones.
  const TemplateTexts& chinese = TemplateTextsFor(han);
  const TemplateTexts& english = TemplateTextsFor(latin);
  EXPECT_EQ(chinese.face, L"宋体");
  EXPECT_EQ(english.face, L"Arial");
  // The two-line top and bottom halves must join to the four-character name.
  EXPECT_EQ(TemplateTextOf(chinese, TemplateText::kName2Top) +
                TemplateTextOf(chinese, TemplateText::kName2Bottom),
            chinese.name4);
  EXPECT_EQ(TemplateTextOf(english, TemplateText::kName3).size(), 3u);
  EXPECT_EQ(TemplateTextOf(chinese, TemplateText::kName2).size(), 2u);
  EXPECT_EQ(TemplateTextOf(english, TemplateText::kNone), L"");
}

// A straight line spreads its text over its width: characters of the line's cell width
// that need more are squeezed until they overlap.
// A line narrows its characters to fit: a little reads well, much more makes them overlap.
constexpr double kMostNarrowing = 1.4;

TEST(SealTemplatesTest, EachLineTextFitsItsLineAtItsCharacterWidth) {
  const std::wstring han[] = {L"公章"};
  const std::wstring latin[] = {L"Official seal"};
  for (const TemplateTexts* texts : {&TemplateTextsFor(han), &TemplateTextsFor(latin)}) {
    for (const TemplateDesign& design : TemplateDesigns()) {
      for (const TemplatePart& part : design.parts) {
        if (part.kind != geometry::ekLineText) continue;
        const std::wstring text = TemplateTextOf(*texts, part.text);
        SCOPED_TRACE(testing::Message() << design.action << " " << text.size() << " characters");
        // The cell width is found among the part's geometry values by its index; a line text
        // lacking it fails the assert below.
        const auto cell =
            std::find_if(part.geometry.begin(), part.geometry.end(),
                         [](const TemplateValue& v) { return v.index == kTemplateCellWidth; });
        ASSERT_NE(cell, part.geometry.end());
        EXPECT_LE(static_cast<double>(text.size()) * cell->value, part.width * kMostNarrowing);
      }
    }
  }
}

// Folder and name are trimmed of spaces and tabs; an empty or blank part, a lone "." or "..", a
// slash or backslash, or a drive colon is refused, while "..." as a folder and dots inside a name
// are kept. An accepted pair becomes app, Templates, folder and name with ".YZL" appended.
TEST(SealTemplatesTest, TemplatePathsAreKeptInsideTheirFolderOrRefused) {
  const std::wstring app = L"C:\\Prog\\";
  struct Case {
    const wchar_t *folder, *name, *expected;
  } cases[] = {
      {L"Presets", L"Official seal", L"C:\\Prog\\Templates\\Presets\\Official seal.YZL"},
      {L"  Presets\t", L" Round seal A ", L"C:\\Prog\\Templates\\Presets\\Round seal A.YZL"},
      {L"预设", L"公章", L"C:\\Prog\\Templates\\预设\\公章.YZL"},
      {L"...", L"a.b", L"C:\\Prog\\Templates\\...\\a.b.YZL"},
      {L"", L"seal", nullptr},
      {L"Presets", L"  ", nullptr},
      {L"..", L"seal", nullptr},
      {L"Presets", L".", nullptr},
      {L"Presets", L"..\\..\\Windows\\x", nullptr},
      {L"Pre/sets", L"seal", nullptr},
      {L"Presets", L"C:seal", nullptr},
      {L"Presets", L"a\\b", nullptr},
  };
  for (const Case& c : cases) {
    // The trace reports the case's index in the array, found by pointer difference.
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    const auto path = TemplatePath(app, c.folder, c.name);
    if (c.expected == nullptr)
      EXPECT_FALSE(path.has_value());
    else
      EXPECT_EQ(path.value_or(L"(refused)"), c.expected);
  }
}

}  // namespace
}  // namespace tessaroxa::designer

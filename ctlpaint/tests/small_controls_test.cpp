// Select box texts by language and push button colours.
#include <gtest/gtest.h>

#include "ctlpaint/paint_values.h"
#include "ctlpaint/push_button.h"
#include "ctlpaint/select_box_texts.h"

namespace {

using namespace tessaroxa::ctlpaint;

TEST(SelectBoxTextsTest, LanguageGroups) {
  struct Case {
    int language;
    TextGroup group;
  };
  // Each of these language ids maps to one of three groups; 1033 and 0 both give English.
  const Case cases[] = {{1028, TextGroup::kTraditionalChinese},
                        {3076, TextGroup::kTraditionalChinese},
                        {5124, TextGroup::kTraditionalChinese},
                        {2052, TextGroup::kSimplifiedChinese},
                        {4100, TextGroup::kSimplifiedChinese},  // Singapore
                        {1033, TextGroup::kEnglish},
                        {0, TextGroup::kEnglish}};
  for (const Case& c : cases) EXPECT_EQ(TextGroupOfLanguage(c.language), c.group) << c.language;
}

TEST(SelectBoxTextsTest, EntriesByStyleAndGroup) {
  const auto traditional = TextGroupOfLanguage(1028);
  EXPECT_EQ(SelectBoxText(SelectBoxStyle::kFrame, 2, traditional), u"橢圓");
  EXPECT_EQ(SelectBoxText(SelectBoxStyle::kFrame, 2, TextGroup::kSimplifiedChinese), u"椭圆");
  EXPECT_EQ(SelectBoxText(SelectBoxStyle::kFrame, 2, TextGroup::kEnglish), u"Ellipse");
  // Index 99 still yields an entry, R-Triangle.
  EXPECT_EQ(SelectBoxText(SelectBoxStyle::kFrame, 99, TextGroup::kEnglish), u"R-Triangle");
  EXPECT_EQ(SelectBoxText(SelectBoxStyle::kLocMode, 8, traditional), u"右上");
  EXPECT_EQ(SelectBoxText(SelectBoxStyle::kLocMode, 1, TextGroup::kEnglish), u"Center");
  // Some entries stay in English for the Chinese groups too, such as triangle 3 and arc 7.
  EXPECT_EQ(SelectBoxText(SelectBoxStyle::kTriangle, 3, traditional), u"Right");
  EXPECT_EQ(SelectBoxText(SelectBoxStyle::kArc, 7, TextGroup::kSimplifiedChinese), u"Chord");
  // A negative index, the line-box style and the normal style all give empty text here.
  EXPECT_EQ(SelectBoxText(SelectBoxStyle::kArc, -1, TextGroup::kEnglish), u"");
  EXPECT_EQ(SelectBoxText(SelectBoxStyle::kLineBox, 0, TextGroup::kEnglish), u"");
  EXPECT_EQ(SelectBoxText(SelectBoxStyle::kNormal, 0, TextGroup::kEnglish), u"");
}

TEST(PushButtonColorsTest, FacesByStyleStateAndMouse) {
  struct Case {
    bool new_style;
    bool enabled;
    int mouse;
    ButtonColors expected;
  };
  // The third colour depends only on enabled.
  const std::uint32_t on = Rgb(200, 224, 232);
  const std::uint32_t off = Rgb(218, 218, 218);
  const Case cases[] = {
      {false, false, 0, {Rgb(250, 250, 250), Rgb(243, 243, 243), off}},
      {false, true, 0, {Rgb(231, 243, 246), Rgb(216, 240, 248), on}},
      {true, false, 0, {Rgb(250, 250, 250), Rgb(243, 243, 243), off}},
      {true, true, 0, {Rgb(240, 243, 220), Rgb(240, 248, 200), on}},
      {false, true, 1, {Rgb(247, 251, 253), Rgb(232, 248, 255), on}},
      {true, true, 1, {Rgb(246, 250, 233), Rgb(246, 255, 213), on}},
      {true, true, 2, {Rgb(228, 227, 207), Rgb(228, 232, 187), on}},
      // Hot on a disabled button would pass 255: clamped per channel.
      {false, false, 1, {Rgb(255, 255, 255), Rgb(255, 251, 250), off}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PushButtonColors(c.new_style, c.enabled, c.mouse), c.expected)
        << c.new_style << c.enabled << c.mouse;
  }
}

}  // namespace

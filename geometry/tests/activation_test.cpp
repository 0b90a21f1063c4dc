/*
 * Tests ActivateElement and StatusFeedback. For shapes, sfActiveMark records whether the highlight
 * is on screen, and feedback comes only when that mark changes and painting is asked for. Selected
 * elements ignore hovering. Text kinds keep their frame state in the header point at
 * kHeaderFeedback, and status redraws are skipped in print mode.
 */
#include "geometry/activation.h"

#include <gtest/gtest.h>

#include "geometry/element_kind.h"
#include "geometry/text_header.h"

namespace tessaroxa::geometry {
namespace {

TEST(ActivationTest, ShapeHighlightFollowsTheActiveMark) {
  struct Case {
    int active;
    bool marked, paint;
    Feedback feedback;
    bool marked_after;
  };
  // Any nonzero Active counts as on, as the -3 row shows. The mark follows Active even when Paint
  // is false, and a highlight is drawn only when the mark changes and Paint is set.
  const Case cases[] = {
      {1, false, true, Feedback::kShapeHighlight, true},
      {1, false, false, Feedback::kNothing, true},
      {1, true, true, Feedback::kNothing, true},  // already on screen: nothing painted
      {0, true, true, Feedback::kShapeHighlight, false},
      {0, true, false, Feedback::kNothing, false},
      {0, false, true, Feedback::kNothing, false},
      {-3, false, true, Feedback::kShapeHighlight, true},
  };
  for (const auto& c : cases) {
    ElementStyle style = kDefaultStyle | (c.marked ? sfActiveMark : 0);
    EXPECT_EQ(ActivateElement({}, c.active, style, ekStar, c.paint), c.feedback);
    EXPECT_EQ((style & sfActiveMark) != 0, c.marked_after);
  }
}

TEST(ActivationTest, SelectedElementsIgnoreHovering) {
  TPoints text(8);
  for (int kind : {0, 12, 22}) {
    for (int active : {0, 1}) {
      // For a selected element, neither the style word nor the header point may change.
      ElementStyle style = kDefaultStyle | sfSelected | (active ? 0 : sfActiveMark);
      const ElementStyle before = style;
      text[kHeaderFeedback].x = active ? 0 : 1;
      EXPECT_EQ(ActivateElement(text, active, style, kind, true), Feedback::kNothing);
      EXPECT_EQ(style, before);
      EXPECT_EQ(text[kHeaderFeedback].x, active ? 0 : 1);
    }
  }
}

TEST(ActivationTest, TextFramesStateLivesInHeaderPointFive) {
  TPoints text(8);
  ElementStyle style = kDefaultStyle;
  // Text kinds leave the style word alone. Header point x goes to 1 on show and to 0 on hide, and
  // repeating either call gives nothing.
  EXPECT_EQ(ActivateElement(text, 1, style, ekArcText, false), Feedback::kShowTextFrames);
  EXPECT_EQ(text[kHeaderFeedback].x, 1);
  EXPECT_EQ(ActivateElement(text, 1, style, ekArcText, false), Feedback::kNothing);
  EXPECT_EQ(ActivateElement(text, 0, style, ekArcText, false), Feedback::kHideTextFrames);
  EXPECT_EQ(text[kHeaderFeedback].x, 0);
  EXPECT_EQ(ActivateElement(text, 0, style, ekArcText, false), Feedback::kNothing);
  EXPECT_EQ(style, kDefaultStyle);
  TPoints no_header(5);
  // A five-point buffer gives no feedback, even with painting requested.
  EXPECT_EQ(ActivateElement(no_header, 1, style, ekLineText, true), Feedback::kNothing);
}

TEST(ActivationTest, StatusIsRedrawnExceptInPrintMode) {
  EXPECT_EQ(StatusFeedback(kDefaultStyle, ekRoundRect), Feedback::kShapeHighlight);
  EXPECT_EQ(StatusFeedback(kDefaultStyle, ekPathText), Feedback::kTextStatus);
  EXPECT_EQ(StatusFeedback(kDefaultStyle | sfPrintMode, ekRoundRect), Feedback::kNothing);
  EXPECT_EQ(StatusFeedback(kDefaultStyle | sfPrintMode, ekLineText), Feedback::kNothing);
}

}  // namespace
}  // namespace tessaroxa::geometry

// The ruler's values, insets and drag.
#include "controls/ruler_state.h"

#include <gtest/gtest.h>

namespace tessaroxa::controls {
namespace {

TEST(RulerStateTest, InsetsThicknessAndScaleFollowTheScreen) {
  // 96 pixels per inch divided by 25.4 is about 3.78 pixels per mm. Here n is 4 and m is 3.
  const TRulerInsets at96 = RulerInsets(96 / 25.4);  // 3.78 -> 4
  EXPECT_EQ(at96.n, 4);
  EXPECT_EQ(at96.m, 3);
  const TRulerInsets at144 = RulerInsets(144 / 25.4);  // 5.67 -> 6
  EXPECT_EQ(at144.n, 6);
  EXPECT_EQ(at144.m, 4);
  EXPECT_EQ(RulerThickness(11, at96), 20);
  // The zoom is a percentage of the pixels per mm: 200 × 4.0 / 100 = 8.0.
  EXPECT_DOUBLE_EQ(PixelsPerMmAtZoom(200, 4.0), 8.0);
  EXPECT_DOUBLE_EQ(PixelsPerMmAtZoom(50, 4.0), 2.0);
}

TEST(RulerStateTest, DefaultsAndWhatEachChangeAsksFor) {
  TRulerValues values;
  EXPECT_EQ(values.Get(TRulerValue::Zoom), 100);
  EXPECT_EQ(values.Get(TRulerValue::TickStartPos), 10);
  EXPECT_EQ(values.Get(TRulerValue::TickEndPos), 200);
  EXPECT_EQ(values.Get(TRulerValue::MarginPosA), 20);
  EXPECT_EQ(values.Get(TRulerValue::MarginPosB), 190);

  // Setting a value it already holds asks for nothing.
  EXPECT_EQ(values.Set(TRulerValue::Zoom, 100), TRulerChange::None);
  EXPECT_EQ(values.Set(TRulerValue::Zoom, 200), TRulerChange::Repaint);
  EXPECT_EQ(values.Get(TRulerValue::Zoom), 200);
  EXPECT_EQ(values.Set(TRulerValue::MarginPosB, 180), TRulerChange::Repaint);

  // The marker is moved (and stored) by its drawing, not by the setter.
  EXPECT_EQ(values.Set(TRulerValue::Position, 0), TRulerChange::None);
  // The setter asks for the marker to move, but Get still returns 0 until StorePosition records
  // 40. After that, setting 40 is a no-op.
  EXPECT_EQ(values.Set(TRulerValue::Position, 40), TRulerChange::MoveMarker);
  EXPECT_EQ(values.Get(TRulerValue::Position), 0);
  values.StorePosition(40);
  EXPECT_EQ(values.Set(TRulerValue::Position, 40), TRulerChange::None);
}

TEST(RulerStateTest, SizeRangeIsFalseForTheCurrentPairAndEachEndGoesThroughIt) {
  TRulerValues values;
  // The starting pair is (0, 0), so setting (0, 0) reports no change.
  EXPECT_FALSE(values.SetSizeRange(0, 0));
  EXPECT_TRUE(values.SetSizeRange(30, 60));
  EXPECT_FALSE(values.SetSizeRange(30, 60));
  // Each end is set through SetSizeRange with the other end kept. Start 30 repeats the current
  // pair, while end 70 changes it.
  EXPECT_EQ(values.Set(TRulerValue::SizeStartPos, 30), TRulerChange::None);
  EXPECT_EQ(values.Set(TRulerValue::SizeEndPos, 70), TRulerChange::Repaint);
  EXPECT_EQ(values.Get(TRulerValue::SizeStartPos), 30);
  EXPECT_EQ(values.Get(TRulerValue::SizeEndPos), 70);
}

TEST(RulerStateTest, ADragEndsOnceWhetherReleasedOrItsCaptureIsLost) {
  TRulerDrag drag;
  // Finish returns true only while a drag is active, so a release and a lost capture end a drag
  // once between them.
  EXPECT_FALSE(drag.Finish());  // nothing to end without a press
  drag.Press(100, 50);
  EXPECT_TRUE(drag.Active());
  drag.StepTo(104, 49);
  // StepTo records the last point, so LastX and LastY report 104 and 49.
  EXPECT_EQ(drag.LastX(), 104);
  EXPECT_EQ(drag.LastY(), 49);
  EXPECT_TRUE(drag.Finish());
  EXPECT_FALSE(drag.Active());
  EXPECT_FALSE(drag.Finish());  // the capture lost after the release ends nothing more
}

}  // namespace
}  // namespace tessaroxa::controls

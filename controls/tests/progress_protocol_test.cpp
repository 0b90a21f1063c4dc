// The progress message and the redraw each change asks of the status bar.
#include "controls/progress_protocol.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace tessaroxa::controls {
namespace {

using R = TProgressRedraw;

TEST(ProgressProtocolTest, MessageTable) {
  const struct {
    std::intptr_t wparam, lparam;
    int max, position;
  } cases[] = {
      {0, 50, 50, 0},      // start
      {-10, 31, 31, 10},   // start already advanced
      {-2, 31, 31, 2},
      {3, 7, 20, 12},      // step by LParam (from 20 / 5)
      {-1, 999, 20, 20},   // complete; LParam ignored
  };
  for (const auto& c : cases) {
    TProgressState state;
    state.Start(20);
    state.Step(5);
    state.HandleMessage(c.wparam, c.lparam);
    EXPECT_EQ(state.Max(), c.max) << c.wparam << "," << c.lparam;
    EXPECT_EQ(state.Position(), c.position) << c.wparam << "," << c.lparam;
  }
}

TEST(ProgressProtocolTest, StartedAdvancedThenSteppedThenCompleted) {
  TProgressState state;
  state.SetShown(true);
  EXPECT_EQ(state.HandleMessage(-10, 31), R::Progress);
  EXPECT_EQ(state.Max(), 31);
  EXPECT_EQ(state.Position(), 10);
  EXPECT_EQ(state.HandleMessage(1, 1), R::Progress);
  EXPECT_EQ(state.Position(), 11);
  EXPECT_EQ(state.HandleMessage(-1, 0), R::Progress);
  EXPECT_EQ(state.Position(), 31);
  EXPECT_EQ(state.HandleMessage(-1, 0), R::None);  // already complete
}

TEST(ProgressProtocolTest, AutoShowShowsWhileBelowTheMaximumAndDropsTheBarAtTheEnd) {
  TProgressState state;
  EXPECT_EQ(state.SetAutoShow(true), R::WholeBar);  // no maximum yet: nothing to draw
  EXPECT_FALSE(state.Shown());
  EXPECT_EQ(state.HandleMessage(0, 3), R::WholeBar);  // shown now
  EXPECT_TRUE(state.Shown());
  EXPECT_EQ(state.HandleMessage(1, 1), R::Progress);
  EXPECT_EQ(state.HandleMessage(1, 1), R::Progress);
  EXPECT_EQ(state.HandleMessage(1, 1), R::WholeBar);  // reached: hidden, bar repainted
  EXPECT_FALSE(state.Shown());
  EXPECT_EQ(state.HandleMessage(1, 1), R::WholeBar);  // past the end stays hidden
}

TEST(ProgressProtocolTest, HiddenOrWithoutMaximumRepaintsTheWholeBarAndNeverPaintsAShownBar) {
  TProgressState state;
  EXPECT_EQ(state.HandleMessage(0, 10), R::WholeBar);  // not shown
  state.SetShown(true);
  EXPECT_TRUE(state.PaintShown());
  EXPECT_EQ(state.HandleMessage(0, 0), R::WholeBar);  // maximum 0: the painter divides by it
  EXPECT_FALSE(state.PaintShown());
  EXPECT_EQ(state.SetMax(-4), R::WholeBar);
  EXPECT_FALSE(state.PaintShown());
}

TEST(ProgressProtocolTest, ExtremeParametersSaturateInsteadOfWrapping) {
  TProgressState state;
  state.HandleMessage(0, INT_MAX);
  state.HandleMessage(1, INT_MAX);
  state.HandleMessage(1, INT_MAX);
  EXPECT_EQ(state.Position(), INT_MAX);
  state.HandleMessage(INTPTR_MIN, 5);  // start advanced by the largest step
  EXPECT_EQ(state.Max(), 5);
  EXPECT_EQ(state.Position(), INT_MAX);
  if constexpr (sizeof(std::intptr_t) > sizeof(int)) {
    state.HandleMessage(0, static_cast<std::intptr_t>(INT_MAX) + 10);
    EXPECT_EQ(state.Max(), INT_MAX);
  }
}

}  // namespace
}  // namespace tessaroxa::controls

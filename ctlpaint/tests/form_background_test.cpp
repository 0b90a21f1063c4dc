// The dialogs' gradient rows and bands.
#include "ctlpaint/form_background.h"
#include "ctlpaint/paint_values.h"

#include <gtest/gtest.h>

namespace {

using tessaroxa::ctlpaint::GradientBand;
using tessaroxa::ctlpaint::GradientBands;
using tessaroxa::ctlpaint::GradientRowColor;
using tessaroxa::ctlpaint::Rgb;

TEST(GradientTest, HeightOneIsOneWhiteRow) {
  EXPECT_EQ(GradientBands(1), (std::vector<GradientBand>{{0, 1, Rgb(255, 255, 255)}}));
}

TEST(GradientTest, HalvesGoToEven) {
  // Row 3 of 6: 255 - 19.5, 255 - 7.5, 255 - 3.5.
  EXPECT_EQ(GradientRowColor(3, 6), Rgb(236, 248, 252));
  // Row 1 of 2: the same halves.
  EXPECT_EQ(GradientRowColor(1, 2), Rgb(236, 248, 252));
  // Row 1 of 6: 248.5, 252.5, 253.83.
  EXPECT_EQ(GradientRowColor(1, 6), Rgb(248, 252, 254));
}

TEST(GradientTest, BandsCoverEveryRowOnce) {
  for (int height : {2, 6, 39, 40, 500}) {
    const std::vector<GradientBand> bands = GradientBands(height);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().top, 0);
    EXPECT_EQ(bands.back().bottom, height);
    for (std::size_t i = 0; i < bands.size(); ++i) {
      EXPECT_LT(bands[i].top, bands[i].bottom);
      for (int y = bands[i].top; y < bands[i].bottom; ++y) {
        EXPECT_EQ(GradientRowColor(y, height), bands[i].color) << height << " row " << y;
      }
      if (i > 0) {
        EXPECT_EQ(bands[i].top, bands[i - 1].bottom);
        EXPECT_NE(bands[i].color, bands[i - 1].color);
      }
    }
  }
  // Six rows, each its own colour: one band per row.
  EXPECT_EQ(GradientBands(6).size(), 6u);
  EXPECT_TRUE(GradientBands(0).empty());
  EXPECT_TRUE(GradientBands(-3).empty());
}

TEST(GradientTest, RunsTowardsTheDialogBlue) {
  EXPECT_EQ(GradientRowColor(999, 1000), Rgb(216, 240, 248));
  EXPECT_EQ(GradientRowColor(0, 1000), Rgb(255, 255, 255));
}

}  // namespace

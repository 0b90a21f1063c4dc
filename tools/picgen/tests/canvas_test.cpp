/*
 * Checks that a canvas starts fully transparent, that FillRect touches only its rectangle, that
 * IsOpaque needs every pixel opaque, and that bad sizes and coordinates throw rather than clip.
 */
#include "tools/picgen/canvas.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessaroxa::picgen {
namespace {

TEST(Canvas, StartsTransparentAndFillsOnlyTheRectangle) {
  Canvas canvas(4, 3);
  canvas.FillRect(1, 1, 3, 2, {1, 2, 3, 255});
  EXPECT_EQ(canvas.pixel(0, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(canvas.pixel(0, 1), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(canvas.pixel(1, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(canvas.pixel(1, 1), (Rgba{1, 2, 3, 255}));
  EXPECT_EQ(canvas.pixel(3, 2), (Rgba{1, 2, 3, 255}));
  // One transparent pixel is enough to make IsOpaque false.
  EXPECT_FALSE(canvas.IsOpaque());
  canvas.FillRect(0, 0, 4, 3, {9, 9, 9, 255});
  EXPECT_TRUE(canvas.IsOpaque());
}

TEST(Canvas, RefusesSizesAndCoordinatesOutOfRange) {
  EXPECT_THROW(Canvas(-1, 1), std::invalid_argument);
  EXPECT_THROW(Canvas(1, kMaxCanvasSide + 1), std::invalid_argument);

  Canvas canvas(4, 3);
  EXPECT_THROW(canvas.pixel(4, 0), std::out_of_range);
  EXPECT_THROW(canvas.pixel(0, 3), std::out_of_range);
  EXPECT_THROW(canvas.set_pixel(-1, 0, {}), std::out_of_range);
  // This rectangle reaches x = 4 on a 4-wide canvas, so FillRect throws instead of clipping.
  EXPECT_THROW(canvas.FillRect(2, 0, 3, 1, {}), std::out_of_range);
  EXPECT_THROW(canvas.FillRect(0, -1, 1, 1, {}), std::out_of_range);
}

}  // namespace
}  // namespace tessaroxa::picgen

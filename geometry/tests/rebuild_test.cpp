/*
 * Tests the rebuild flags and the scaling of twips to device pixels. Taking the rebuild flag
 * clears it and sets the device-stale flag, which the device update then takes, so each happens
 * once and in that order. Scaling fills a shape's device points from its model points, and refuses
 * a short buffer or a path without writing anything.
 */
#include "geometry/rebuild.h"

#include <gtest/gtest.h>

#include "geometry/element_kind.h"
#include "geometry/point_layout.h"

namespace tessaroxa::geometry {
namespace {

TEST(RebuildTest, MarksAreTakenOnceAndRebuildImpliesADeviceUpdate) {
  ElementStyle style = kDefaultStyle | sfRebuild;
  EXPECT_TRUE(BeginRebuild(style));
  EXPECT_EQ(style, kDefaultStyle | sfDeviceStale);
  EXPECT_FALSE(BeginRebuild(style));
  EXPECT_TRUE(BeginDeviceUpdate(style));
  EXPECT_EQ(style, kDefaultStyle);
  EXPECT_FALSE(BeginDeviceUpdate(style));
}

TEST(RebuildTest, TwipsScaleToTheDeviceWithHalvesToEven) {
  struct Case {
    TPoint twips;
    double dpi;
    TPoint device;
  };
  // Each device value is twips x dpi / 1440 rounded half to even: 567 x 1000 / 1440 = 393.75 gives
  // 394; the int32 limits saturate.
  const Case cases[] = {
      {{1440, -2880}, 96, {96, -192}},
      {{15, 45}, 48, {0, 2}},      // 0.5 -> 0, 1.5 -> 2
      {{-15, 75}, 48, {0, 2}},     // -0.5 -> 0, 2.5 -> 2
      {{567, 0}, 1000, {394, 0}},  // 393.75
      {{0x7FFFFFFF, -0x7FFFFFFF - 1}, 2880, {0x7FFFFFFF, -0x7FFFFFFF - 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(TwipsToDevice(c.twips, c.dpi), c.device);
}

TEST(RebuildTest, ShapeDeviceHalfComesFromTheModelHalf) {
  for (int kind : {0, 12}) {
    const ElementStyle style = kDefaultStyle | (1u << 16);
    const int c = ShapePointCount(style, kind);
    // The device points sit in 0 .. c-1 and the model points in c .. 2c-1; slot 2c + 1 is scaled
    // into 2c, which stays unwritten for images.
    TPoints points(static_cast<std::size_t>(2 * c + 2), TPoint{-1, -1});
    for (int i = 0; i < c; ++i) points[c + i] = {1440 * i, 720 * i};
    points[2 * c + 1] = {2880, 1440};
    // At 100 dpi, 1440 twips become 100 pixels and 720 become 50.
    ASSERT_TRUE(ScaleShapeToDevice(points, style, kind, 100));
    for (int i = 0; i < c; ++i) EXPECT_EQ(points[i], (TPoint{100 * i, 50 * i})) << i;
    EXPECT_EQ(points[2 * c], (kind == ekImage ? TPoint{-1, -1} : TPoint{200, 100}));
  }
}

TEST(RebuildTest, ShortBuffersAndPathsAreNotScaled) {
  TPoints points(13, TPoint{5, 5});
  EXPECT_FALSE(ScaleShapeToDevice(points, kDefaultStyle, ekEllipse, 96));  // needs 14
  EXPECT_FALSE(ScaleShapeToDevice(points, kDefaultStyle | (1u << 16), ekPath, 96));
  // Both refused calls leave the buffer as it was.
  EXPECT_EQ(points, TPoints(13, TPoint{5, 5}));
}

}  // namespace
}  // namespace tessaroxa::geometry

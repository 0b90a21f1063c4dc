/*
 * Checks three choices made before anything is drawn: the element's device-pixel box, how style
 * and kind decide whether the clip is consulted, and whether a picture element can be drawn.
 */
#include "geometry/shape_draw.h"

#include <gtest/gtest.h>

#include <array>

#include "geometry/element_kind.h"

namespace tessaroxa::geometry {
namespace {

TEST(ShapeDrawTest, DeviceBoxGoesThroughWholeTwips) {
  struct Case {
    std::array<double, 9> g;
    BoundsRect r;
  };
  // For a 2 x 2 mm seal and a 1 x 1 mm element, the centre is 1 mm = 10 pixels in at 254 dpi and
  // the half size is 5 pixels, giving 5..15. A 100 mm origin adds 1000 pixels, and zero dpi gives
  // an empty box.
  const Case cases[] = {
      // Corners at 17.25 and 27.25 mm are 978 and 1545 twips, 172.5 and 272.5 pixels
      // before rounding: the twips step lands them on 173 and 273.
      {{254, 1, 2, 40, 30, 1.25, -0.25, 10, 5}, {173, 143, 273, 192}},
      // The seal origin is added here, unlike in the seal-relative bounds.
      {{254, 100, 100, 2, 2, 0, 0, 1, 1}, {1005, 1005, 1015, 1015}},
      {{254, 0, 0, 2, 2, 0, 0, 1, 1}, {5, 5, 15, 15}},
      {{0, 5, 5, 2, 2, 0, 0, 1, 1}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ElementDeviceBox(ElementGeometry(c.g)), c.r);
}

TEST(ShapeDrawTest, WhatIsDrawnWithoutAskingTheClip) {
  struct Case {
    ElementStyle style;
    int kind;
    bool drawn;
  };
  // Here a plain rectangle and a selected, filled image wait for the clip, while print mode,
  // rebuild, a stale device box or the path kind draw regardless.
  const Case cases[] = {
      {0, ekRectangle, false},          {sfSelected | sfFilled, ekImage, false},
      {sfPrintMode, ekRectangle, true}, {sfRebuild, ekImage, true},
      {sfDeviceStale, ekStar, true},    {0, ekPath, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DrawnWithoutClipTest(c.style, c.kind), c.drawn) << c.style << " " << c.kind;
}

TEST(ShapeDrawTest, PictureElementNeedsPictureSealAndResolution) {
  struct Case {
    std::array<double, 5> g;
    bool has_picture, drawable;
  };
  // 0.1 mm fails at 254 dpi while 0.11 mm passes at 10.5 dpi, and 10 dpi fails even at 2 mm.
  const Case cases[] = {
      {{254, 0, 0, 2, 2}, true, true},    {{254, 0, 0, 2, 2}, false, false},
      {{254, 0, 0, 0.1, 2}, true, false}, {{254, 0, 0, 2, 0.1}, true, false},
      {{10, 0, 0, 2, 2}, true, false},    {{10.5, 0, 0, 0.11, 0.11}, true, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PictureElementDrawable(ElementGeometry(c.g), c.has_picture), c.drawable);
}

}  // namespace
}  // namespace tessaroxa::geometry

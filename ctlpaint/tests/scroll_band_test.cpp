/*
 * Checks the band of scroll buttons without a window: paint and hit rectangles of each part, the
 * part under a point, the hit area of the whole strip, a two-bit state per part packed into one
 * 16-bit word, and the tracking calls that move hot and pressed states as the mouse hovers,
 * presses, releases and leaves. The tracking calls keep their state in a BandTracking value across
 * calls and return the parts whose look changed, for repainting.
 */
#include "ctlpaint/scroll_band.h"

#include <gtest/gtest.h>

namespace tessaroxa::ctlpaint {
namespace {

using Parts = std::vector<std::uint8_t>;

// A 200 x 100 window, buttons 20, band 12 thick.
constexpr BandGeometry kVertical{200, 100, 20, 11, true};
// The last field picks the edge: true puts the strip down the left side, false along the bottom,
// as the BandStrip results show.
constexpr BandGeometry kHorizontal{200, 100, 20, 11, false};

TEST(ScrollBandGeometryTest, PaintAndHitRectangles) {
  struct Case {
    const BandGeometry* band;
    std::uint8_t part;
    Rect paint, hit;
  };
  // Paint rects reach one pixel past the hit rects on some sides, e.g. the left button paints to
  // 21 but hits to 20; middle buttons are centred, (100 - 20) / 2 = 40 down the vertical band and
  // (200 - 20) / 2 = 90 along the horizontal one.
  const Case cases[] = {
      {&kHorizontal, kBandLeft, {0, 88, 21, 100}, {0, 89, 20, 100}},
      {&kHorizontal, kBandRight, {179, 88, 200, 100}, {180, 89, 200, 100}},
      {&kVertical, kBandUp, {0, -1, 12, 20}, {0, 0, 12, 20}},
      {&kVertical, kBandDown, {0, 80, 12, 101}, {0, 80, 12, 100}},
      {&kVertical, kBandMiddle, {1, 39, 11, 61}, {0, 40, 12, 60}},
      {&kHorizontal, kBandMiddle, {89, 89, 111, 99}, {90, 89, 110, 100}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BandPaintRect(*c.band, c.part), c.paint) << int(c.part);
    EXPECT_EQ(BandHitRect(*c.band, c.part), c.hit) << int(c.part);
  }
  EXPECT_EQ(BandStrip(kVertical), (Rect{0, 0, 12, 100}));
  EXPECT_EQ(BandStrip(kHorizontal), (Rect{0, 88, 200, 100}));
}

TEST(ScrollBandGeometryTest, PartsUnderPoints) {
  struct Case {
    const BandGeometry* band;
    int x, y;
    std::uint8_t part;
  };
  // Hit rects are half-open: y 20 lies just past the up button, x 12 past the 12-wide strip and y
  // 88 above the horizontal hit area starting at 89; (50, 95) falls between the left button and
  // the middle one at 90.
  const Case cases[] = {
      {&kVertical, 5, 0, kBandUp},          {&kVertical, 11, 19, kBandUp},
      {&kVertical, 5, 20, kNoBandPart},     {&kVertical, 5, 50, kBandMiddle},
      {&kVertical, 5, 99, kBandDown},       {&kVertical, 12, 50, kNoBandPart},
      {&kVertical, 5, 95, kBandDown},       {&kHorizontal, 5, 95, kBandLeft},
      {&kHorizontal, 199, 95, kBandRight},  {&kHorizontal, 100, 95, kBandMiddle},
      {&kHorizontal, 100, 88, kNoBandPart}, {&kHorizontal, 50, 95, kNoBandPart},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BandPartAt(*c.band, c.x, c.y), c.part) << c.x << "," << c.y;
  }
}

TEST(ScrollBandGeometryTest, HitAreaOfTheStrip) {
  const Rect window{300, 200, 500, 300};
  // Points are screen coordinates against the window rect: the vertical strip spans x 300 to 311,
  // the horizontal one y 288 to 299.
  EXPECT_TRUE(InBandHitArea(window, 11, true, 300, 200));
  EXPECT_TRUE(InBandHitArea(window, 11, true, 311, 299));
  EXPECT_FALSE(InBandHitArea(window, 11, true, 312, 250));
  EXPECT_TRUE(InBandHitArea(window, 11, false, 500, 288));  // reaches right + 1
  EXPECT_FALSE(InBandHitArea(window, 11, false, 400, 287));
  EXPECT_FALSE(InBandHitArea(window, 11, false, 400, 300));
}

TEST(ScrollBandStateTest, TwoBitsPerPart) {
  std::uint16_t state = 0;
  // Each part owns the two bits at shift 2 × part: down is part 3, so pressed (2) lands at 2 << 6;
  // setting the same value again reports no change.
  EXPECT_TRUE(SetPartState(state, kBandDown, kPartPressed));
  EXPECT_EQ(state, 2 << 6);
  EXPECT_FALSE(SetPartState(state, kBandDown, kPartPressed));
  EXPECT_TRUE(SetPartState(state, kBandMiddle, kPartHot));
  EXPECT_EQ(PartState(state, kBandDown), kPartPressed);  // kept
  EXPECT_EQ(PartState(state, kBandMiddle), kPartHot);
  EXPECT_EQ(state, (2 << 6) | (1 << 8));
  EXPECT_EQ(FirstActivePart(state), kBandDown);
  // The no-part value has no bits, so setting it changes nothing.
  EXPECT_FALSE(SetPartState(state, kNoBandPart, kPartHot));
  EXPECT_EQ(FirstActivePart(0), kNoBandPart);
  // Of these, only a first argument of 3 with a second above 8 makes the band active.
  EXPECT_FALSE(BandActive(3, 8));
  EXPECT_FALSE(BandActive(2, 20));
  EXPECT_TRUE(BandActive(3, 9));
}

TEST(ScrollBandTrackingTest, HoverMovesTheHotPart) {
  BandTracking band;
  EXPECT_EQ(HoverPart(band, kBandUp), (Parts{kBandUp}));
  // Hovering the same part again changes nothing; moving from up to middle returns both, the old
  // one now normal.
  EXPECT_EQ(HoverPart(band, kBandUp), Parts{});
  EXPECT_EQ(HoverPart(band, kBandMiddle), (Parts{kBandUp, kBandMiddle}));
  EXPECT_EQ(PartState(band.state, kBandUp), kPartNormal);
  EXPECT_EQ(PartState(band.state, kBandMiddle), kPartHot);
  EXPECT_EQ(HoverPart(band, kNoBandPart), (Parts{kBandMiddle}));
  EXPECT_EQ(band.state, 0);
}

TEST(ScrollBandTrackingTest, PressAndReleaseOnOnePartClicksIt) {
  BandTracking band;
  HoverPart(band, kBandDown);
  // Pressing the hot part makes it pressed and records it in pressed.
  EXPECT_EQ(PressPart(band, kBandDown), (Parts{kBandDown}));
  EXPECT_EQ(band.pressed, kBandDown);
  EXPECT_EQ(HoverPart(band, kBandDown), Parts{});  // moving inside keeps the press
  std::uint8_t clicked = 0;
  // Release over the pressed part reports it through clicked and leaves it hot, since the pointer
  // is still over it.
  EXPECT_EQ(ReleasePart(band, kBandDown, clicked), (Parts{kBandDown}));
  EXPECT_EQ(clicked, kBandDown);
  EXPECT_EQ(band.pressed, kNoBandPart);
  EXPECT_EQ(PartState(band.state, kBandDown), kPartHot);
}

TEST(ScrollBandTrackingTest, ReleaseOverAnotherPartClicksNothing) {
  BandTracking band;
  PressPart(band, kBandDown);
  std::uint8_t clicked = 0;
  // Both change: the pressed down button goes back to normal and middle, under the pointer, turns
  // hot.
  EXPECT_EQ(ReleasePart(band, kBandMiddle, clicked), (Parts{kBandDown, kBandMiddle}));
  EXPECT_EQ(clicked, kNoBandPart);
  EXPECT_EQ(PartState(band.state, kBandMiddle), kPartHot);
  EXPECT_EQ(PartState(band.state, kBandDown), kPartNormal);
  // Moving off a pressed part drops the press.
  PressPart(band, kBandMiddle);
  HoverPart(band, kBandUp);
  EXPECT_EQ(band.pressed, kNoBandPart);
  // Up is already hot from the hover, so the release neither clicks nor changes anything.
  EXPECT_EQ(ReleasePart(band, kBandUp, clicked), Parts{});
  EXPECT_EQ(clicked, kNoBandPart);
}

TEST(ScrollBandTrackingTest, LeaveAndPressOutside) {
  BandTracking band;
  // A press off every part records no press and returns nothing to repaint.
  EXPECT_EQ(PressPart(band, kNoBandPart), Parts{});
  EXPECT_EQ(band.pressed, kNoBandPart);
  PressPart(band, kBandUp);
  // Leaving clears every state bit and the press, so a second leave has nothing to return.
  EXPECT_EQ(LeaveBand(band), (Parts{kBandUp}));
  EXPECT_EQ(band.pressed, kNoBandPart);
  EXPECT_EQ(band.state, 0);
  EXPECT_EQ(LeaveBand(band), Parts{});
}

}  // namespace
}  // namespace tessaroxa::ctlpaint

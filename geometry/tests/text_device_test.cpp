/*
 * Tests the text-device routines over one points buffer made of a header followed by blocks whose
 * offsets come from TextLayout. UpdateTextDevice fills the device blocks from the stored ones at a
 * resolution, and BoundsIndex, CharBounds and CharCenter then read a character's device
 * quadrilateral through the glyph map. ChangeTextSelection and TextSelection work on the header's
 * selection entry, and CharSize combines geometry parameters with a per-character offset. The
 * fixture runs the device update in SetUp, so every fixture test reads device values; the other
 * tests pass short or inconsistent buffers to check the refusals and the saturation.
 */
#include "geometry/text_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "geometry/text_header.h"

namespace tessaroxa::geometry {
namespace {

// A laid-out text "A B\rC" (N = 5) with K scratches: glyph records for A, the blank, B and
// C; the carriage return (character 3) has none.
class LaidOutTextTest : public testing::Test {
 protected:
  static constexpr int kN = 5;
  static constexpr int kM = 4;
  static constexpr int kK = 1;

  void SetUp() override {
    const TextLayout layout{kN, kM, kK};
    // The -7 filler marks every entry that no step writes, so a later check can show what the
    // update left untouched.
    points.assign(static_cast<std::size_t>(layout.GuidePath()), TPoint{-7, -7});
    points[kHeaderCounts] = {kN, kM};
    // The x entry holds the current selection and the y entry the one before it, as the selection
    // test traces: {-1,-1} becomes {2,-1}, then {-1,2}.
    points[kHeaderSelection] = {-1, -1};
    points[kHeaderCorner] = {300, 500};
    // Glyph g shows character shows[g]. Character 3, the carriage return, has no glyph, and
    // character 4 is glyph 3.
    const int shows[kM] = {0, 1, 2, 4};
    for (int g = 0; g < kM; ++g) {
      at(layout.Anchors() + g) = {100 * g, 200};
      at(layout.Cells() + g) = {400, 600};
      // The blank, glyph 1, gets stroke width 0 and an all-zero quadrilateral; every other glyph
      // gets a box 60 wide from y 0 to -120, starting at x 100g.
      at(layout.StrokeWidths() + g) = {g == 1 ? 0 : 3, 0};
      at(layout.GlyphMap() + g) = {0, shows[g]};
      for (int c = 0; c < 4; ++c) {
        at(layout.Quads() + 4 * g + c) =
            g == 1 ? TPoint{} : TPoint{100 * g + 60 * (c % 2), -40 * c};
      }
    }
    for (int j = 0; j < 4 * kK; ++j) at(layout.Scratches() + j) = {j * 20, 21};
    // At 720 every result below is half the stored value, rounded to even: anchor (300, 200)
    // becomes (150, 100).
    ASSERT_TRUE(UpdateTextDevice(points, layout, 720));
  }

  TPoint& at(std::int64_t i) { return points[static_cast<std::size_t>(i)]; }

  std::vector<TPoint> points;
};

TEST_F(LaidOutTextTest, DeviceUpdateScalesEveryBlock) {
  const TextLayout layout{kN, kM, kK};
  EXPECT_EQ(at(layout.DeviceAnchors() + 3), (TPoint{150, 100}));
  EXPECT_EQ(at(layout.DeviceCells() + 2), (TPoint{200, 300}));
  // Glyph 3, corner 3 is stored as (360, -120) and comes out halved.
  EXPECT_EQ(at(layout.DeviceQuads() + 4 * 3 + 3), (TPoint{180, -60}));
  EXPECT_EQ(at(layout.StrokeWidths() + 0), (TPoint{3, 2}));  // 1.5 rounds to even
  EXPECT_EQ(at(layout.StrokeWidths() + 1), (TPoint{0, 0}));
  EXPECT_EQ(at(layout.DeviceScratches() + 3), (TPoint{30, 10}));  // 10.5 to even
  EXPECT_EQ(at(kHeaderDeviceCorner), (TPoint{150, 250}));
  // Nothing beyond the device blocks is touched inside the working range.
  EXPECT_EQ(at(layout.DeviceQuads() + 4 * kM), (TPoint{-7, -7}));
}

TEST_F(LaidOutTextTest, BoundsAndCentresOfCharacters) {
  EXPECT_EQ(BoundsIndex(points, 4), 3);
  EXPECT_EQ(BoundsIndex(points, 3), -1);
  EXPECT_EQ(BoundsIndex(points, -1), -1);
  // Glyph 2 spans x 200..260 and y -120..0; halved, that gives 100..130 and -60..0.
  EXPECT_EQ(CharBounds(points, 2), (DeviceRect{100, -60, 130, 0}));
  EXPECT_EQ(CharBounds(points, 3), DeviceRect{});  // the carriage return
  EXPECT_EQ(CharBounds(points, 1), DeviceRect{});  // the blank's zero quadrilateral
  EXPECT_EQ(CharBounds(points, 9), DeviceRect{});
  EXPECT_EQ(CharCenter(points, 2), (TPoint{115, -30}));
  EXPECT_EQ(CharCenter(points, 0), (TPoint{15, -30}));
}

TEST_F(LaidOutTextTest, SelectionChangesOnlyToAnotherCharacterBelowN) {
  EXPECT_TRUE(ChangeTextSelection(points, 2));
  EXPECT_EQ(points[kHeaderSelection], (TPoint{2, -1}));
  EXPECT_FALSE(ChangeTextSelection(points, 2));
  EXPECT_FALSE(ChangeTextSelection(points, kN));
  EXPECT_TRUE(ChangeTextSelection(points, -1));
  EXPECT_EQ(points[kHeaderSelection], (TPoint{-1, 2}));
  EXPECT_FALSE(ChangeTextSelection(points, -1));
  EXPECT_TRUE(ChangeTextSelection(points, -5));  // any negative index is taken as it is
  EXPECT_EQ(TextSelection(points), -5);
}

TEST(TextDeviceTest, BuffersThatDoNotHoldTheirRecordsGiveNothing) {
  std::vector<TPoint> none(8);
  none[kHeaderCounts] = {3, 0};
  EXPECT_EQ(CharBounds(none, 0), DeviceRect{});  // no glyph records
  std::vector<TPoint> lying(40);
  lying[kHeaderCounts] = {1000, 10};
  EXPECT_EQ(BoundsIndex(lying, 0), -1);
  // The counts claim 1000 characters in a buffer of 40 entries, so every reader refuses.
  EXPECT_FALSE(UpdateTextDevice(lying, {1000, 10, 0}, 96));
  EXPECT_FALSE(LaidOutText(lying, 0).has_value());
  lying[kHeaderCounts] = {2, 3};  // more glyphs than characters
  EXPECT_FALSE(LaidOutText(lying, 0).has_value());
  EXPECT_EQ(BoundsIndex(lying, 0), -1);
  EXPECT_EQ(TextSelection(std::vector<TPoint>(3)), kNoSelection);
  EXPECT_FALSE(ChangeTextSelection(std::span<TPoint>{}, 0));
}

TEST(TextDeviceTest, CharSizeAddsTheCharactersSizeOffset) {
  std::vector<TPoint> points(static_cast<std::size_t>(TextLayout{2, 0, 0}.GuidePath()));
  points[kHeaderCounts] = {2, 0};
  points[static_cast<std::size_t>(TextLayout{2, 0, 0}.CharOffsetPlane(kOffsetCellSize) + 1)] = {
      1000, -2000};
  std::vector<double> values(16, 0.0);
  values[kGeoResolution] = 254;
  values[kGeoParam11] = 4;
  values[kGeoParam12] = 5.05;
  const ElementGeometry geometry(values);
  // At 254 dpi there are 10 pixels a millimetre, so 4 and 5.05 give 40 and 50.5, and 50.5 rounds
  // to 50.
  EXPECT_EQ(CharSize(geometry, points, -1), (TPoint{40, 50}));  // 50.5 to even
  EXPECT_EQ(CharSize(geometry, points, 0), (TPoint{40, 50}));
  // The offset (1000, -2000) adds 10 and -20 pixels here, giving (50, 30.5), and 30.5 rounds to
  // even as 30.
  EXPECT_EQ(CharSize(geometry, points, 1), (TPoint{50, 30}));
  EXPECT_EQ(CharSize(geometry, points, 2), (TPoint{40, 50}));  // beyond N: the cell alone
}

TEST(TextDeviceTest, CharSizeOfHugeStoredValuesSaturates) {
  std::vector<TPoint> points(static_cast<std::size_t>(TextLayout{1, 0, 0}.GuidePath()));
  points[kHeaderCounts] = {1, 0};
  points[static_cast<std::size_t>(TextLayout{1, 0, 0}.CharOffsetPlane(kOffsetCellSize))] = {1000,
                                                                                            -1000};
  std::vector<double> values(16, 0.0);
  // Such a large resolution pushes both products past the int32 range, so each side is clamped to
  // the nearest limit.
  values[kGeoResolution] = 1e300;
  values[kGeoParam11] = 4;
  values[kGeoParam12] = -4;
  const ElementGeometry geometry(values);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(CharSize(geometry, points, 0), (TPoint{kMax, kMin}));
}

}  // namespace
}  // namespace tessaroxa::geometry

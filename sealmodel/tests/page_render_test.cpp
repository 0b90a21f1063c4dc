// The sizes of the page's renders and where each seal lands on a device, decided
// before anything is allocated.
#include "sealmodel/page_render.h"

#include <gtest/gtest.h>

namespace tessaroxa::sealmodel {
namespace {

// An A4 page of 210 x 297 mm with a screen of 96 dpi; sizes are mm / 25.4 * dpi rounded to
// nearest, e.g. 300 dpi gives 2480.3 -> 2480 and 3507.9 -> 3508.
TEST(PageRenderTest, APageIsLimitedAtItsDrawingResolution) {
  struct Case {
    int dpi;
    bool antiAliased;
    std::int64_t drawWidth, drawHeight, outWidth, outHeight;
    bool tooLarge;
  };
  // Anti-aliasing doubles the drawing resolution: 300 dpi is drawn at 600 (4961 x 7016) and shrunk
  // back to 2480 x 3508, while 600 anti-aliased is drawn at 1200 and is refused like 1200 itself.
  const Case cases[] = {
      {1200, false, 9921, 14031, 9921, 14031, true},  // 139,201,551 pixels
      {300, true, 4961, 7016, 2480, 3508, false},      // drawn at 600, shrunk to half
      {300, false, 2480, 3508, 2480, 3508, false},
      {600, true, 9921, 14031, 4961, 7016, true},      // the limit holds at the doubled resolution
      {0, false, 794, 1123, 794, 1123, false},         // 0 takes the screen's resolution
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    // The last argument supplies the resolution when the asked one is 0: 96 dpi gives 793.7 -> 794
    // and 1122.5 -> 1123.
    const PageRenderPlan plan = PlanPageRender(210, 297, c.dpi, c.antiAliased, 96);
    EXPECT_EQ(plan.drawWidth, c.drawWidth);
    EXPECT_EQ(plan.drawHeight, c.drawHeight);
    EXPECT_EQ(plan.outWidth, c.outWidth);
    EXPECT_EQ(plan.outHeight, c.outHeight);
    EXPECT_EQ(plan.tooLarge, c.tooLarge);
  }
  // 9921 * 14031 is 139,201,551, the count checked against the limit.
  EXPECT_EQ(PixelCount(9921, 14031), 139'201'551u);
}

TEST(PageRenderTest, OnlyOutputKind2OrAPlainNegativeRendersInOneBit) {
  const BoxMm a4{0, 0, 210, 297};
  struct Case {
    const char* name;
    SelectionRenderAsk ask;
    bool mono;
    int kind;
    bool tooLarge;
  };
  // The case names label the fields: the first flag negative, the second mirrored, then output
  // kind, dpi, oversample, turn and noise. Only kind 2, or a negative with oversample 0 and
  // nothing else asked, renders in one bit; a plain negative also reports kind 2.
  const Case cases[] = {
      {"kind 2", {false, false, 2, 1200, 0, 0, 0}, true, 2, false},
      {"negative, oversample 0", {true, false, 0, 1200, 0, 0, 0}, true, 2, false},
      {"negative, oversample 1", {true, false, 0, 1200, 1, 0, 0}, false, 0, true},
      {"negative, mirrored", {true, true, 1, 300, 0, 0, 0}, false, 1, false},
      {"negative, turned", {true, false, 0, 300, 0, 900, 0}, false, 0, false},
      {"negative, noise", {true, false, 0, 300, 0, 0, 5}, false, 0, false},
      {"kind 1", {false, false, 1, 1200, 0, 0, 0}, false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SelectionRenderPlan plan = PlanSelectionRender(a4, c.ask);
    EXPECT_EQ(plan.mono, c.mono);
    EXPECT_EQ(plan.outputKind, c.kind);
    EXPECT_EQ(plan.tooLarge, c.tooLarge);
  }
  // A 1-bit render beyond what a picture can hold fails as an allocation would.
  EXPECT_TRUE(PlanSelectionRender({0, 0, 40000, 40000}, {true, false, 2, 1200, 0, 0, 0}).tooLarge);
  EXPECT_FALSE(PlanSelectionRender({0, 0, 1000, 1000}, {true, false, 2, 1200, 0, 0, 0}).tooLarge);
  // In one bit the A4 page at 1200 dpi plans its full 9921 x 14031, the size the 24-bit page plan
  // refuses.
  const SelectionRenderPlan big = PlanSelectionRender(a4, {true, false, 2, 1200, 0, 0, 0});
  EXPECT_EQ(big.width, 9921);
  EXPECT_EQ(big.height, 14031);
  // Oversampling multiplies the resolution; 1 leaves it.
  EXPECT_DOUBLE_EQ(PlanSelectionRender(a4, {false, false, 0, 96, 3, 0, 0}).dpi, 288);
  EXPECT_DOUBLE_EQ(PlanSelectionRender(a4, {false, false, 0, 96, 1, 0, 0}).dpi, 96);
}

TEST(PageRenderTest, TheJointBoxAndEachSealsPlaceInIt) {
  BoxMm box;
  // The first call, with true, starts the box at the seal (30..50 across, 40..50 down); the second
  // widens it to 10..50 and 40..65.
  IncludeInBox(box, true, 30, 40, 20, 10);
  IncludeInBox(box, false, 10, 60, 5, 5);
  EXPECT_DOUBLE_EQ(box.left, 10);
  EXPECT_DOUBLE_EQ(box.top, 40);
  EXPECT_DOUBLE_EQ(box.right, 50);
  EXPECT_DOUBLE_EQ(box.bottom, 65);
  // 254 dpi is 10 pixels a millimetre: 40 x 25 mm gives 400 x 250, and the seal at (30, 40) lands
  // (30 - 10) * 10 = 200 across and 0 down.
  const SelectionRenderPlan plan = PlanSelectionRender(box, {false, false, 1, 254, 0, 0, 0});
  EXPECT_EQ(plan.width, 400);
  EXPECT_EQ(plan.height, 250);
  EXPECT_EQ(SealOriginInSelection(box, 30, 40, plan.pixelsPerMm), (DevicePoint{200, 0}));
}

TEST(PageRenderTest, SealsOnADeviceAndTheirMirroredPlaces) {
  // 254 dots per inch: 10 pixels a millimetre.
  const DeviceOffsets offsets = DeviceOffsetsOf(5, 7, 210, 254);
  EXPECT_EQ(offsets.left, 50);
  EXPECT_EQ(offsets.top, 70);
  EXPECT_EQ(offsets.pageWidth, 2100);
  // A seal of 300 pixels at (200, 400).
  EXPECT_EQ(SealOriginOnDevice(offsets, 200, 400, 300, false), (DevicePoint{150, 330}));
  EXPECT_EQ(SealOriginOnDevice(offsets, 200, 400, 300, true), (DevicePoint{1550, 330}));

  EXPECT_TRUE(DrawsAsVectors(false, true, false));
  EXPECT_FALSE(DrawsAsVectors(false, true, true));
  EXPECT_FALSE(DrawsAsVectors(false, false, false));
  EXPECT_TRUE(DrawsAsVectors(true, false, true));

  const double margins[4] = {5, 10, 15, 20};
  // The margins are read as left, top, right and bottom at 10 pixels a millimetre: 2100 - 150 =
  // 1950 and 2970 - 200 = 2770.
  EXPECT_EQ(MarginFrameOf(margins, 2100, 2970, 10), (MarginFrame{50, 100, 1950, 2770}));
}

}  // namespace
}  // namespace tessaroxa::sealmodel

/*
 * Checks the plugin's view helpers against fixed tables. The tables cover how each of four corners
 * permutes the nine locate modes and turns the preview, the ranges that keep a job on the page,
 * jog directions and steps, and the pixel sizes asked for thumbnails and previews. Every check
 * compares plain numbers, with no window involved.
 */
#include "engraveplugin/engrave_view.h"

#include <gtest/gtest.h>

namespace tessaroxa::engraveplugin {
namespace {

TEST(EngraveViewTest, ViewOrderMirrorsTheReferencePointsForEachCorner) {
  // There is one row per corner and one column per locate mode. Corner 0 leaves every mode in
  // place, and mode 1, the centre in the position ranges below, maps to 1 at every corner. The
  // second check in the loop makes ViewToLocateMode undo each mapping.
  const std::int32_t expected[4][9] = {{0, 1, 2, 3, 4, 5, 6, 7, 8},
                                       {8, 1, 2, 7, 6, 5, 4, 3, 0},
                                       {4, 1, 5, 3, 0, 2, 8, 7, 6},
                                       {6, 1, 5, 7, 8, 2, 0, 3, 4}};
  for (std::int32_t corner = 0; corner < 4; ++corner) {
    for (std::int32_t i = 0; i < kLocateModeCount; ++i) {
      EXPECT_EQ(LocateModeToView(corner, i), expected[corner][i]) << corner << "/" << i;
      EXPECT_EQ(ViewToLocateMode(corner, LocateModeToView(corner, i)), i) << corner << "/" << i;
    }
  }
  // Input out of range comes back unchanged. Mode 9 at corner 1 stays 9, and corner 7 maps mode 0
  // to 0, where corners 1 to 3 would give 8, 4 or 6.
  EXPECT_EQ(LocateModeToView(1, 9), 9);
  EXPECT_EQ(LocateModeToView(7, 0), 0);
}

TEST(EngraveViewTest, PreviewTurnsByCornerAndHead) {
  // Flat, corners 0 and 1 keep the turn r and corners 2 and 3 give 3 − r. Upright, corners 0 and 2
  // map r = 0..3 to 1, 3, 0, 2, and corners 1 and 3 map them to 2, 0, 3, 1.
  const std::int32_t flat[4][4] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {3, 2, 1, 0}, {3, 2, 1, 0}};
  const std::int32_t upright[4][4] = {{1, 3, 0, 2}, {2, 0, 3, 1}, {1, 3, 0, 2}, {2, 0, 3, 1}};
  for (std::int32_t corner = 0; corner < 4; ++corner) {
    for (std::int32_t r = 0; r < 4; ++r) {
      EXPECT_EQ(ViewRotation(r, corner, false), flat[corner][r]) << corner << "/" << r;
      EXPECT_EQ(ViewRotation(r, corner, true), upright[corner][r]) << corner << "/" << r;
    }
  }
  EXPECT_EQ(ViewRotation(4, 0, true), 1);  // out of range counts as no turn
  // A turn of −1 at corner 2, flat, gives 3, the same as r = 0 there.
  EXPECT_EQ(ViewRotation(-1, 2, false), 3);
}

TEST(EngraveViewTest, PositionRangesKeepTheJobOnThePage) {
  // Ranges read {x from, x to, y from, y to} in millimetres. A 100 × 40 job on this 400 × 300
  // page, placed by its top left, may start from 0 to 300 across and 0 to 260 down.
  const MmPoint page{400.0, 300.0};
  const struct {
    std::int32_t view, mode;
    // View 2 exchanges the sides too. Its ranges show the 40 mm width centred (20 to 380) and the
    // 100 mm height held by its lower edge (100 to 300).
    PositionRanges expected;
  } cases[] = {
      {0, 0, {0, 300, 0, 260}},     // 100 × 40 job, top left
      {0, 1, {50, 350, 20, 280}},   // centre
      {0, 6, {100, 400, 40, 300}},  // bottom right
      {0, 8, {100, 400, 0, 260}},   // top right
      {1, 0, {0, 360, 0, 200}},     // a quarter turn exchanges the sides
      {2, 5, {20, 380, 100, 300}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JobPositionRanges(100.0, 40.0, c.view, c.mode, page), c.expected)
        << c.view << "/" << c.mode;
  }
  // Larger than the page: anywhere on it.
  EXPECT_EQ(JobPositionRanges(500.0, 40.0, 0, 1, page), (PositionRanges{0, 400, 20, 280}));
}

TEST(EngraveViewTest, JogButtonsMoveTheJobTheWayTheyPoint) {
  const struct {
    std::int32_t corner;
    JogButton button;
    MmPoint delta;
  } cases[] = {
      {0, JogButton::kRight, {0.5, 0}}, {1, JogButton::kRight, {-0.5, 0}},
      {3, JogButton::kLeft, {0.5, 0}},  {2, JogButton::kLeft, {-0.5, 0}},
      {0, JogButton::kUp, {0, -0.5}},   {1, JogButton::kDown, {0, 0.5}},
      {2, JogButton::kUp, {0, 0.5}},    {3, JogButton::kDown, {0, -0.5}},
  };
  for (const auto& c : cases) {
    // Right moves +x at corners 0 and 2 and −x at corners 1 and 3. Up moves −y at corners 0 and 1
    // and +y at corners 2 and 3. These are the same signs PositionSpinSigns gives below as {x, y}.
    EXPECT_EQ(JogDelta(c.corner, c.button, 0.5), c.delta)
        << c.corner << "/" << static_cast<int>(c.button);
  }
  EXPECT_DOUBLE_EQ(JogStep(0.5, 1000), 0.5);
  // A step of zero falls back to one dot at the given resolution: 25.4 mm / 1000 = 0.0254 mm.
  EXPECT_DOUBLE_EQ(JogStep(0.0, 1000), 0.0254);  // one dot
  EXPECT_EQ(PositionSpinSigns(0), (SpinSigns{1, -1}));
  EXPECT_EQ(PositionSpinSigns(1), (SpinSigns{-1, -1}));
  EXPECT_EQ(PositionSpinSigns(2), (SpinSigns{1, 1}));
  EXPECT_EQ(PositionSpinSigns(3), (SpinSigns{-1, 1}));
}

TEST(EngraveViewTest, ThumbnailSidesAreOdd) {
  // Each side is scale × millimetres, cut to a whole pixel and raised by one when even. So 2 ×
  // 20.5 = 41 stays, 2 × 20 = 40 becomes 41, and 0 becomes 1.
  EXPECT_EQ(SmallThumbnailSize(2.0, 50.0, 20.5), (IntSize{101, 41}));   // 100 → 101
  EXPECT_EQ(SmallThumbnailSize(2.0, 50.25, 20.0), (IntSize{101, 41}));  // 100.5 cut to 100
  EXPECT_EQ(SmallThumbnailSize(2.0, 0.0, 0.0), (IntSize{1, 1}));
  // The transform codes are pinned here as plain values.
  EXPECT_EQ(ThumbnailTransform(3, true), 19);
  EXPECT_EQ(ThumbnailTransform(0, false), 0);
}

TEST(EngraveViewTest, LargePreviewIsTheTrueSizeInTheDesktop) {
  const IntSize desktop{1024, 768};
  // At 96 ppi, 100 mm is 377.95 px and 50 mm is 188.98 px, both cut down. The box is the desktop
  // less 32 px each way, and view 1 exchanges the box's sides but not the preview size.
  EXPECT_EQ(LargePreviewRequest(96, 100.0, 50.0, desktop, 0), (FitRequest{{377, 188}, {992, 736}}));
  EXPECT_EQ(LargePreviewRequest(96, 100.0, 50.0, desktop, 1), (FitRequest{{377, 188}, {736, 992}}));
}

TEST(EngraveViewTest, PreviewSourceIsTheLargerOfThumbnailAndScreenSize) {
  // The box is 1.5 × the desktop, 1536 × 1152. 100 × 50 mm at 5.669 px/mm is 566.9 × 283.46,
  // rounded to 567 × 283. A panel scale of 10 counts as 1.5 × 10 = 15 px/mm, giving 1500 × 750.
  const IntSize desktop{1024, 768};
  // 96 ppi × 1.5: 5.669 px/mm beats 1.5 × the panel's 0.98 px/mm.
  EXPECT_EQ(PreviewSourceRequest(96, 0.98, 100.0, 50.0, desktop),
            (FitRequest{{567, 283}, {1536, 1152}}));
  // A panel scale above the screen's: the thumbnail size.
  EXPECT_EQ(PreviewSourceRequest(96, 10.0, 100.0, 50.0, desktop),
            (FitRequest{{1500, 750}, {1536, 1152}}));
  // A thumbnail larger than one and a half desktops is the box itself.
  EXPECT_EQ(PreviewSourceRequest(96, 20.0, 100.0, 50.0, desktop),
            (FitRequest{{3000, 1500}, {3000, 1500}}));
}

}  // namespace
}  // namespace tessaroxa::engraveplugin

/*
 * Checks the page view's zoom, grid, control size, printable area, printer page and smooth-picture
 * delay, and the insert tools' codes, cursors and placement rules, each a free function compared
 * against numbers worked out by hand.
 */
#include "sealmodel/page_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sealmodel/page_tools.h"

namespace tessaroxa::sealmodel {
namespace {

constexpr double kScreenPpm = 96 / 25.4;

TEST(PageViewTest, ZoomNeverGoesBelowTwentyFive) {
  const struct {
    int asked, kept;
  } cases[] = {{10, 25}, {-5, 25}, {24, 25}, {25, 25}, {100, 100}, {400, 400}};
  for (const auto& c : cases) EXPECT_EQ(ClampZoom(c.asked), c.kept) << c.asked;
  // Zoom is a percentage: 200 doubles the pixels per mm, and 150 turns 96 into 144.
  EXPECT_DOUBLE_EQ(PixelsPerMmAt(kScreenPpm, 200), 2 * kScreenPpm);
  EXPECT_DOUBLE_EQ(SealResolutionAt(96, 150), 144.0);
}

TEST(PageViewTest, GridStepAndLines) {
  EXPECT_EQ(GridStepMm(50), 10.0);
  // The step is 10 mm up to zoom 50 and 5 mm above it.
  EXPECT_EQ(GridStepMm(51), 5.0);
  // 10 px per mm: the list runs up to and including the first line not below the extent.
  const struct {
    const char* name;
    bool grid;
    int zoom;
    int extent;
    std::vector<std::int32_t> lines;
  } cases[] = {
      {"off", false, 100, 300, {}},
      {"10 mm at 50", true, 50, 300, {100, 200, 300}},
      {"5 mm at 51", true, 51, 120, {50, 100, 150}},
      {"extent between lines", true, 100, 101, {50, 100, 150}},
      {"extent below the first line", true, 100, 10, {50}},
  };
  for (const auto& c : cases) EXPECT_EQ(GridLines(c.grid, c.zoom, 10.0, c.extent), c.lines) << c.name;
  // A scale with no pixel per step gives no lines rather than an endless list.
  EXPECT_TRUE(GridLines(true, 100, 0.0, 300).empty());
}

TEST(PageViewTest, ControlSizeAndPrintableRect) {
  PageMm page;  // A4, 6 mm margins
  const double ppm = 4.0;
  // Page view gives the A4 page at 4 px per mm, 210 * 4 by 297 * 4, plus 3 px, which the layout
  // extent takes off again.
  EXPECT_EQ(PageControlSize(vmNormal, page, ppm), (ControlExtent{16383, 16383}));
  EXPECT_EQ(PageControlSize(vmPage, page, ppm), (ControlExtent{3 + 840, 3 + 1188}));
  EXPECT_EQ(LayoutExtent(vmPage, {843, 1191}), (ControlExtent{840, 1188}));
  EXPECT_EQ(LayoutExtent(vmNormal, {16383, 16383}), (ControlExtent{16383, 16383}));
  page.margins[0] = 5.2;
  page.margins[2] = 10;
  // Left 5.2 * 4 = 20.8 rounds to 21, top 6 * 4 = 24, right (210 - 10) * 4 = 800, bottom (297 - 6)
  // * 4 = 1164.
  EXPECT_EQ(PrintableRectOf(page, ppm), (PixelRect{21, 24, 800, 1164}));
}

TEST(PageViewTest, PageFromPrinterMetrics) {
  PrinterMetrics m{4960, 7016, 100, 120, 200, 285, 600, 600};
  // At 600 dpi, 4960 px are 4960 / 600 * 25.4 = 209.97 mm and a 100 px offset is 4.233 mm; the far
  // margins are what the 200 x 285 mm printable area and the near margin leave.
  const auto page = PageFromPrinterMetrics(m);
  ASSERT_TRUE(page);
  EXPECT_NEAR(page->width, 209.97, 0.01);
  EXPECT_NEAR(page->height, 297.01, 0.01);
  EXPECT_NEAR(page->margins[0], 4.233, 0.001);
  EXPECT_NEAR(page->margins[1], 5.08, 0.001);
  EXPECT_NEAR(page->margins[2], page->width - 200 - page->margins[0], 1e-9);
  EXPECT_NEAR(page->margins[3], page->height - 285 - page->margins[1], 1e-9);
  // A zero resolution gives no page rather than a division by zero.
  m.dpiY = 0;
  EXPECT_FALSE(PageFromPrinterMetrics(m));
}

TEST(PageViewTest, SmoothPicturesWaitAShareOfThePagesPaint) {
  const struct {
    double paintMs;
    unsigned waitMs;
  } cases[] = {
      {0, kSmoothShowMinMs},
      {-3, kSmoothShowMinMs},
      {2, kSmoothShowMinMs},
      {20, 100},
      {100, 500},
      {3600, 18000},
      {1e9, kSmoothShowMaxMs},
      {std::nan(""), kSmoothShowMinMs},
  };
  // The wait is five times the paint, 20 ms to 100 ms, held between the two bounds; negative and
  // NaN times take the lower bound.
  for (const auto& c : cases) EXPECT_EQ(SmoothShowDelayMs(c.paintMs), c.waitMs) << c.paintMs;
}

TEST(PageToolsTest, InsertCodesAndTheirKinds) {
  const struct {
    int code;
    InsertAction action;
    int kind;
  } cases[] = {
      {0, InsertAction::None, -1},         {1, InsertAction::NewSeal, -1},
      {22, InsertAction::NewFilmSeal, -1}, {2, InsertAction::Element, 1},
      {3, InsertAction::Element, 3},       {4, InsertAction::Element, 2},
      {5, InsertAction::Element, 0},       {6, InsertAction::Element, 4},
      {7, InsertAction::Element, 5},       {8, InsertAction::Element, 6},
      {9, InsertAction::Element, 7},       {10, InsertAction::Element, 11},
      {11, InsertAction::Element, 8},      {12, InsertAction::Element, 9},
      {17, InsertAction::Element, 21},     {18, InsertAction::Element, 20},
      {16, InsertAction::PictureFile, -1}, {25, InsertAction::SealFile, -1},
      {13, InsertAction::None, -1},        {99, InsertAction::None, -1},
  };
  // Codes that are not element inserts have kind -1, including unknown codes such as 13 and 99.
  for (const auto& c : cases) {
    EXPECT_EQ(InsertActionOf(c.code), c.action) << c.code;
    EXPECT_EQ(InsertElementKind(c.code), c.kind) << c.code;
  }
}

TEST(PageToolsTest, CursorsPerToolModeAndInsertCode) {
  const int toolCursors[] = {0, 0, 15, 3, 5, 9, 10, 0};
  for (int mode = 0; mode < 8; ++mode) EXPECT_EQ(ToolModeCursor(mode), toolCursors[mode]) << mode;
  EXPECT_EQ(ToolModeCursor(8), kCursorDefault);

  using H = InsertHover;
  const struct {
    int code;
    int nothing, seal, picture;
  } cases[] = {
      {0, 0, 0, 0},     {5, 15, 16, 16},  {17, 15, 16, 16}, {1, 15, 15, 15},
      {22, 15, 15, 15}, {25, 15, 15, 15}, {16, 15, 16, 17},
  };
  // Code 0 keeps cursor 0; element codes change the cursor over a seal, the picture file code 16
  // also over a picture element, and seal codes keep 15.
  for (const auto& c : cases) {
    EXPECT_EQ(InsertCursor(c.code, H::Nothing), c.nothing) << c.code;
    EXPECT_EQ(InsertCursor(c.code, H::Seal), c.seal) << c.code;
    EXPECT_EQ(InsertCursor(c.code, H::PictureElement), c.picture) << c.code;
  }
  EXPECT_EQ(ToolAfterCancel(true), tmHand);
  EXPECT_EQ(ToolAfterCancel(false), tmSelect);
}

TEST(PageToolsTest, WhereANewElementGoes) {
  const struct {
    const char* name;
    double w, h;
    int kind;
    bool holdsStarOrPicture;
    bool atMouse;
  } cases[] = {
      {"44 x 44 seal", 44, 44, 0, false, false},
      {"larger both ways", 44.1, 44.1, 0, false, true},
      {"larger one way only", 60, 40, 0, false, false},
      {"star joins a star", 30, 30, 8, true, true},
      {"picture joins a picture", 30, 30, 12, true, true},
      {"first star", 30, 30, 8, false, false},
      {"ellipse beside a star", 30, 30, 0, true, false},
  };
  // The cases put it at the mouse when the seal exceeds 44 mm both ways, or when a star or picture
  // joins a seal holding one.
  for (const auto& c : cases)
    EXPECT_EQ(ElementGoesAtMouse(c.w, c.h, c.kind, c.holdsStarOrPicture), c.atMouse) << c.name;
  // 200 px at 4 px per mm is 50 mm, less half the 30 mm element, 35.
  EXPECT_DOUBLE_EQ(CentredAtMouseMm(200, 4.0, 30), 35.0);
}

TEST(PageToolsTest, APictureOpenedOnAnEmptyPageIsTakenAt500Dpi) {
  // At 500 dpi, 1000 px are 50.8 mm and 500 px are 25.4 mm; the seal adds 2 mm each way.
  const auto size = PictureSealSizeOf(1000, 500);
  ASSERT_TRUE(size);
  EXPECT_DOUBLE_EQ(size->elementWidth, 50.8);
  EXPECT_DOUBLE_EQ(size->elementHeight, 25.4);
  EXPECT_DOUBLE_EQ(size->sealWidth, 52.8);
  EXPECT_DOUBLE_EQ(size->sealHeight, 27.4);
  // A file that gave no picture has no size: nothing is created from it.
  EXPECT_FALSE(PictureSealSizeOf(0, 0));
  EXPECT_FALSE(PictureSealSizeOf(10, 0));
}

}  // namespace
}  // namespace tessaroxa::sealmodel

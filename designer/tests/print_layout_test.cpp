// The print window's arithmetic: fitting seals, fitted zooms, zoom tool steps, texts and
// the print option word.
#include "designer/print_layout.h"

#include <gtest/gtest.h>

#include "dialogs/option_words.h"

namespace tessaroxa::designer {
namespace {

using sealmodel::PixelRect;

// The printable rectangle's third and fourth values are its right and bottom edges: 210 × 4 − 40 =
// 800 and 297 × 4 − 40 = 1148, so a seal at 180 mm plus 20 mm ends exactly on them and still fits.
TEST(PrintLayoutTest, ASealFitsOnlyWhollyInsideThePrintableArea) {
  // 10 mm margins on A4 at 4 pixels per millimetre.
  const PixelRect printable{40, 40, 800, 1148};
  // Position and size are in millimetres; empty marks a seal with nothing to print, which never
  // fits whatever its position.
  struct Case {
    double left, top, width, height;
    bool empty, fits;
  } cases[] = {
      {10, 10, 20, 20, false, true},      // touching the top-left corner
      {180, 267, 20, 20, false, true},    // touching the bottom-right corner
      {9.8, 20, 20, 20, false, false},    // crossing the left edge
      {190, 20, 20.2, 20, false, false},  // crossing the right edge
      {50, 270, 20, 20, false, false},    // crossing the bottom edge
      {50, 50, 20, 20, true, false},      // empty
      {-30, 50, 20, 20, false, false},    // off the paper
  };
  // Each case is converted at 4 pixels per millimetre first, so the fit is judged on rounded pixel
  // edges, and the streamed position names any failing case.
  for (const Case& c : cases) {
    const PixelRect seal = SealPixelRect(c.left, c.top, c.width, c.height, 4.0);
    EXPECT_EQ(SealFitsPrintable(c.empty, seal, printable), c.fits) << c.left << "," << c.top;
  }
  // Edges are rounded (halves to even) before they are compared.
  EXPECT_EQ(SealPixelRect(10.125, 0, 1, 1, 4.0).left, 40);
  EXPECT_TRUE(SealFitsPrintable(false, SealPixelRect(9.9, 10, 5, 5, 4.0), {40, 40, 800, 1148}));
}

TEST(PrintLayoutTest, TheFittedZoomIsTheSmallerOfWidthAndHeight) {
  // Paper 210 × 297 mm at 4 pixels per millimetre is 840 × 1188 pixels, shown in a 600 × 800
  // client area.
  const PaperView view{210, 297, 4.0, 100, 600, 800};
  // 600 / 840 and 800 / 1188.
  EXPECT_EQ(FitZoom(view), 67);
  PaperView wide = view;
  // A taller client raises the height ratio to 2000 / 1188, about 1.68, so the width ratio, about
  // 0.714, now wins and gives 71.
  wide.clientHeight = 2000;
  EXPECT_EQ(FitZoom(wide), 71);
  PaperView none = view;
  // With no pixels per millimetre the paper has no size, and the fitted zoom falls back to 100.
  none.pixelsPerMm = 0;
  EXPECT_EQ(FitZoom(none), 100);
}

TEST(PrintLayoutTest, SmallValuesFitThePaperAndLargerOnesZoomAboutTheMouse) {
  const PaperView view{210, 297, 4.0, 100, 600, 800};
  // The fit requests ignore the mouse position (5, 5) and ask for the centre point on both axes.
  const PrintZoomPlan width = PlanZoom(kFitPaperWidth, view, 5, 5);
  EXPECT_EQ(width.value, 71);
  EXPECT_EQ(width.scrollX, kCentrePoint);
  EXPECT_EQ(width.scrollY, kCentrePoint);
  EXPECT_EQ(PlanZoom(kFitPaperHeight, view, 5, 5).value, 67);
  const PrintZoomPlan percent = PlanZoom(150, view, 101, -40);
  EXPECT_EQ(percent.value, 150);
  // c = -0.5: -50.5 rounds to the even -50.
  EXPECT_EQ(percent.scrollX, -50);
  // The same factor on the vertical: -0.5 × -40 = 20, exact with no rounding.
  EXPECT_EQ(percent.scrollY, 20);
}

TEST(PrintLayoutTest, ZoomToolsStepBy25AndSwitchAtTheirEnds) {
  // newZoom of 0 means the click sets no zoom; toIn and toOut say whether the click should switch
  // tools.
  struct Case {
    int tool, zoom, newZoom;
    bool toIn, toOut;
  } cases[] = {
      {kPrintZoomOutTool, 50, 0, true, false},    {kPrintZoomOutTool, 51, 26, false, false},
      {kPrintZoomOutTool, 100, 75, false, false}, {kPrintZoomInTool, 974, 999, false, false},
      {kPrintZoomInTool, 975, 0, false, true},    {kPrintHandTool, 100, 0, false, false},
  };
  // Zoom out at 51 steps to 26 but at 50 only switches to zoom in, and zoom in at 974 reaches 999
  // but at 975 only switches to zoom out; the hand tool neither zooms nor switches.
  for (const Case& c : cases) {
    const ZoomClick click = PlanZoomClick(c.tool, c.zoom);
    EXPECT_EQ(click.zoom, c.newZoom) << c.tool << " at " << c.zoom;
    EXPECT_EQ(click.switchToZoomIn, c.toIn);
    EXPECT_EQ(click.switchToZoomOut, c.toOut);
  }
  // The three combinations checked: both flags clear gives the hand tool, the first alone zoom in,
  // both zoom out.
  EXPECT_EQ(PrintToolMode(false, false), kPrintHandTool);
  EXPECT_EQ(PrintToolMode(true, false), kPrintZoomInTool);
  EXPECT_EQ(PrintToolMode(true, true), kPrintZoomOutTool);
}

TEST(PrintLayoutTest, StatusTexts) {
  // One pair of opposite margins totals 12.5 mm and the other 12.25 mm, leaving 197.5 × 284.75 mm,
  // shown as 198 and 285.
  const double margins[4] = {6.5, 6, 6, 6.25};
  EXPECT_EQ(PrintableSizeText(L"Size: ", PaperInsideMargins(210, 297, margins)),
            L"Size: 198mm x 285mm");
  EXPECT_EQ(ZoomText(L"Zoom: ", 75), L"Zoom: 75%");
}

TEST(PrintLayoutTest, TheDialogWordCarriesTheResolutionAndThePrinterBit) {
  using namespace dialogs;
  // The 123 falls inside the resolution field, so each call below replaces it rather than keeping
  // it.
  const std::uint32_t kept = kInitialPrintOptions | 123;
  // Without an installed printer the resolution field holds 600 whatever resolution is passed, and
  // the printer bit is clear.
  EXPECT_EQ(PrintDialogOptions(kept, false, 300), 0x16000u | 600);
  EXPECT_EQ(PrintDialogOptions(kept, true, 300), 0x16000u | 300 | kPrinterInstalled);
  // A resolution beyond the field stays in it.
  const std::uint32_t large = PrintDialogOptions(kept, true, 4800);
  EXPECT_EQ(ResolutionOf(large), 4095);
  // The clamp touches only the resolution field; the bits above it stay as in the other words.
  EXPECT_EQ(large & ~kResolutionMask, 0x16000u | kPrinterInstalled);
}

TEST(PrintLayoutTest, TheChoiceReadsTheWord) {
  using namespace dialogs;
  // With the second argument true the initial word prints to the printer as vector output, once,
  // with no negative or mirror.
  const PrintChoice initial = PrintChoiceOf(kInitialPrintOptions, true);
  EXPECT_FALSE(initial.toMetafile);
  EXPECT_FALSE(initial.negative);
  EXPECT_FALSE(initial.mirrored);
  EXPECT_TRUE(initial.vector);
  EXPECT_EQ(initial.copies, 1);
  // The same word with the second argument false is read as printing to a metafile.
  EXPECT_TRUE(PrintChoiceOf(kInitialPrintOptions, false).toMetafile);
  // The copy count sits from bit 16 upward, so 3u << 16 reads back as 3 copies.
  const PrintChoice other = PrintChoiceOf(kPrintToEmf | kPrintMirrored | (3u << 16), true);
  EXPECT_TRUE(other.toMetafile);
  EXPECT_TRUE(other.negative);
  EXPECT_TRUE(other.mirrored);
  EXPECT_FALSE(other.vector);
  EXPECT_EQ(other.copies, 3);
  // The first argument picks between the two resolutions: 300 when true, 96 when false.
  EXPECT_EQ(MetafileDpi(true, 300, 96), 300);
  EXPECT_EQ(MetafileDpi(false, 300, 96), 96);
}

}  // namespace
}  // namespace tessaroxa::designer

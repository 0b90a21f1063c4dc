// What the export, office and print dialogs write on OK, and the office targets' names.
#include "dialogs/dialog_results.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tessaroxa::dialogs {
namespace {

TEST(ExportResultTest, PngWithNothingTicked) {
  ExportChoices c;
  c.resolution = 300;
  c.formatRow = efPNG;
  // 300 is 0x12C in the low bits and efPNG's row 5 lands in the choice field, as 3u << 12 does for
  // the office target; the top bits come from the kept printer bit and what the PNG row sets.
  EXPECT_EQ(ApplyExportChoices(300 | kPrinterInstalled, c), 0x0C00512Cu);
}

TEST(ExportResultTest, TheRowDecidesTransparency) {
  // Rows 2 to 5 set the transparency bit and every other row clears it, whatever came in; ChoiceOf
  // reads the row back unchanged.
  for (int row = 0; row < kExportFormatCount; ++row) {
    ExportChoices c;
    c.resolution = 96;
    c.formatRow = row;
    const TImageOptions word = ApplyExportChoices(kImageTransparent, c);
    EXPECT_EQ((word & kImageTransparent) != 0, row >= 2 && row <= 5) << row;
    EXPECT_EQ(ChoiceOf(word), row);
  }
}

TEST(ExportResultTest, EachBoxToItsBitAndTheNoiseOnlyWhenTicked) {
  struct Case {
    const char* name;
    void (*tick)(ExportChoices&);
    std::uint32_t bits;
  };
  // The noise case's 0x00400000 is the level 64 (0x40) written into the byte field at bits 16 to
  // 23, as ByteFieldOf(0x00110000) giving 0x11 shows.
  const Case cases[] = {
      {"mirror", [](ExportChoices& c) { c.mirror = true; }, kImageMirror},
      {"negative", [](ExportChoices& c) { c.negative = true; }, kImageNegative},
      {"clipboard", [](ExportChoices& c) { c.clipboard = true; }, kImageClipboardOrPng},
      {"anti-aliased", [](ExportChoices& c) { c.antiAliased = true; }, kImageAntiAliased},
      {"noise", [](ExportChoices& c) { c.noise = true; }, 0x00400000u},
  };
  for (const Case& k : cases) {
    ExportChoices c;
    c.resolution = 300;
    c.formatRow = efBMP;
    c.noiseLevel = 64;
    k.tick(c);
    EXPECT_EQ(ApplyExportChoices(0, c), 300u | k.bits) << k.name;
  }
  // Unticked noise keeps the level that came in; ticked noise replaces it.
  ExportChoices c;
  c.resolution = 300;
  c.formatRow = efBMP;
  c.noiseLevel = 200;
  // With noise unticked, the incoming level 0x11 survives even though the choices hold 200.
  EXPECT_EQ(ByteFieldOf(ApplyExportChoices(0x00110000u, c)), 0x11);
  c.noise = true;
  EXPECT_EQ(ByteFieldOf(ApplyExportChoices(0x00110000u, c)), 200);
  // Ticked boxes come back cleared when unticked.
  ExportChoices none;
  none.resolution = 300;
  none.formatRow = efBMP;
  // None of the bits of 0x71000000 survive when nothing is ticked, so every box's bit is cleared
  // rather than left as it came.
  EXPECT_EQ(ApplyExportChoices(0x71000000u, none), 300u);
}

// A list with an edit field has no row while text is typed or nothing was chosen; the
// word must keep its other bits.
TEST(ExportResultTest, NoChosenRowCountsAsRowZero) {
  ExportChoices c;
  c.resolution = 300;
  c.formatRow = -1;
  // Row -1 behaves as row 0: transparency is cleared, the printer bit is kept, and 300 (0x12C) and
  // a zero choice field are written.
  EXPECT_EQ(ApplyExportChoices(kPrinterInstalled | kImageTransparent, c), 0x0800012Cu);
}

TEST(ExportResultTest, ResolutionAndLevelAreRoundedHalvesToEven) {
  ExportChoices c;
  // Halves round to the even neighbour: 300.5 gives 300, 64.5 gives 64, -2.5 gives -2 and 3.5
  // gives 4.
  c.resolution = 300.5;
  c.formatRow = efBMP;
  c.noise = true;
  c.noiseLevel = 64.5;
  const TImageOptions word = ApplyExportChoices(0, c);
  EXPECT_EQ(ResolutionOf(word), 300);
  EXPECT_EQ(ByteFieldOf(word), 64);
  EXPECT_EQ(RoundValue(-2.5), -2);
  EXPECT_EQ(RoundValue(3.5), 4);
}

TEST(OfficeResultTest, DefaultsSetTransparentAndPngOnly) {
  OfficeChoices c;
  c.resolution = 200;
  c.transparent = true;
  c.pngFile = true;
  // The incoming word carries target 3, the printer bit, three box bits and level 0x22; only the
  // ticked transparent and PNG boxes may be set afterwards.
  const TImageOptions in = kPrinterInstalled | (3u << 12) | kImageMirror | kImageSkipDialog |
                           kImageNegative | 0x00220000u;
  const TImageOptions word = ApplyOfficeChoices(in, c);
  EXPECT_EQ(word & (kImageTransparent | kImageClipboardOrPng),
            kImageTransparent | kImageClipboardOrPng);
  EXPECT_EQ(word & (kImageMirror | kImageSkipDialog | kImageNegative), 0u);
  // The target, the printer bit and the unticked noise level stay as they came.
  EXPECT_EQ(ChoiceOf(word), 3);
  EXPECT_NE(word & kPrinterInstalled, 0u);
  EXPECT_EQ(ByteFieldOf(word), 0x22);
  EXPECT_EQ(ResolutionOf(word), 200);
}

TEST(OfficeResultTest, EachBoxToItsBit) {
  struct Case {
    const char* name;
    void (*tick)(OfficeChoices&);
    std::uint32_t bits;
  };
  const Case cases[] = {
      {"transparent", [](OfficeChoices& c) { c.transparent = true; }, kImageTransparent},
      {"mirror", [](OfficeChoices& c) { c.mirror = true; }, kImageMirror},
      {"png", [](OfficeChoices& c) { c.pngFile = true; }, kImageClipboardOrPng},
      {"negative", [](OfficeChoices& c) { c.negative = true; }, kImageNegative},
      {"skip", [](OfficeChoices& c) { c.skipDialog = true; }, kImageSkipDialog},
      {"noise", [](OfficeChoices& c) { c.noise = true; }, 0x00400000u},
  };
  // Starting from 0, each single ticked box must set exactly its bit beside the resolution; noise
  // again means the level 64 in the byte field.
  for (const Case& k : cases) {
    OfficeChoices c;
    c.resolution = 96;
    c.noiseLevel = 64;
    k.tick(c);
    EXPECT_EQ(ApplyOfficeChoices(0, c), 96u | k.bits) << k.name;
  }
}

// Targets 0 to 5 have names; 6 to 15 and -1 give an empty optional.
TEST(OfficeTargetTest, SixNamesAndNothingBeyond) {
  EXPECT_EQ(OfficeTargetName(0).value(), L"Microsoft Word");
  EXPECT_EQ(OfficeTargetName(1).value(), L"Microsoft Excel");
  EXPECT_EQ(OfficeTargetName(2).value(), L"Microsoft PowerPoint");
  EXPECT_EQ(OfficeTargetName(3).value(), L"Kingsoft WPS");
  EXPECT_EQ(OfficeTargetName(4).value(), L"Kingsoft ET");
  EXPECT_EQ(OfficeTargetName(5).value(), L"Kingsoft WPP");
  for (int target = 6; target <= 15; ++target) EXPECT_FALSE(OfficeTargetName(target)) << target;
  EXPECT_FALSE(OfficeTargetName(-1));
}

TEST(PrintResultTest, BoxesAndBitsBothWays) {
  struct Case {
    std::uint32_t bit;
    bool PrintChoices::*box;
  };
  const Case cases[] = {{kPrintPositive, &PrintChoices::positive},
                        {kPrintMirrored, &PrintChoices::mirrored},
                        {kPrintVector, &PrintChoices::vector},
                        {kPrintToEmf, &PrintChoices::toEmf}};
  for (const Case& k : cases) {
    // Copies live at bit 16 and up, so 3u << 16 reads back as 3 copies; writing keeps the printer
    // bit and 600 and sets only the ticked bit and 2 copies.
    const PrintChoices read = PrintChoicesOf(k.bit | (3u << 16));
    EXPECT_TRUE(read.*k.box) << std::hex << k.bit;
    EXPECT_EQ(read.copies, 3);
    PrintChoices c;
    c.*k.box = true;
    c.copies = 2;
    EXPECT_EQ(ApplyPrintChoices(kPrinterInstalled | 600, c),
              kPrinterInstalled | 600u | k.bit | (2u << 16));
  }
  PrintChoices none;
  none.copies = 1;
  // With nothing ticked, every bit of 0xF000 is dropped and 9 copies become 1.
  EXPECT_EQ(ApplyPrintChoices(0xF000u | (9u << 16), none), 1u << 16);
}

}  // namespace
}  // namespace tessaroxa::dialogs

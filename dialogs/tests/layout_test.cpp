// The export, office and print dialogs' plans from measured sizes.
#include <gtest/gtest.h>

#include "dialogs/options_layout.h"
#include "dialogs/print_layout.h"

namespace tessaroxa::dialogs {
namespace {

// Metrics for the export dialog at 96 dpi: seven list rows and four notes with the widths and
// heights given.
OptionsMetrics ExportMetrics() {
  OptionsMetrics m;
  m.pixelsPerInch = 96;
  m.tileHeight = 16;
  m.editHeight = 21;
  m.checkHeight = 17;
  m.buttonHeight = 23;
  m.widestEditLabel = 60;
  m.editMinWidth = 90;
  m.widestCheck = 120;
  m.listRows = 7;
  m.listRowHeight = 18;
  m.noteWidths = {50, 40, 30, 20};
  m.noteHeights = {30, 30, 15, 15};
  return m;
}

// The unit is 4 at 96 dpi; the noise edit is indented 16 under box 4, and its label is 16 narrower
// than the shared 60 (44); newer Windows adds 2 to both.
TEST(OptionsLayoutTest, LabelsShareTheWidestAndTheNoiseLabelSitsUnderItsBox) {
  OptionsMetrics m = ExportMetrics();
  OptionsLayout l = LayoutOptionsDialog(m);
  EXPECT_EQ(l.unit, 4);
  EXPECT_EQ(l.labelWidth, 60);
  EXPECT_EQ(l.noiseLabelWidth, 44);
  EXPECT_EQ(l.edit3.left, l.boxes[4].left + 16);
  EXPECT_EQ(l.edit3.right, l.edit1.right);
  EXPECT_EQ(l.edit2.right, l.edit1.right);
  m.newerWindows = true;
  l = LayoutOptionsDialog(m);
  EXPECT_EQ(l.labelWidth, 62);
  EXPECT_EQ(l.noiseLabelWidth, 46);
}

// Three quarters of 96 is 72, the button width until a note is wider: at 130 the buttons and every
// note take 130.
TEST(OptionsLayoutTest, TheRightColumnIsTheWidestNoteOrThreeQuartersOfAnInch) {
  OptionsMetrics m = ExportMetrics();
  OptionsLayout l = LayoutOptionsDialog(m);
  EXPECT_EQ(l.button1.right - l.button1.left, 72);
  m.noteWidths[1] = 130;
  l = LayoutOptionsDialog(m);
  EXPECT_EQ(l.button1.right - l.button1.left, 130);
  EXPECT_EQ(l.notes[1].right - l.notes[1].left, 130);
  EXPECT_EQ(l.clientWidth, l.button1.right + 2 * l.unit);
}

// The vertical line runs from 4 to 3 above the client bottom, with the edits and boxes on its
// left, the buttons on its right, and the triangle at the noise edit's mid-height.
TEST(OptionsLayoutTest, TheSeparatorStandsEightPixelsRightOfTheResolution) {
  const OptionsLayout l = LayoutOptionsDialog(ExportMetrics());
  EXPECT_EQ(l.lineX, l.edit1.right + 8);
  EXPECT_EQ(l.lineTop, 4);
  EXPECT_EQ(l.lineBottom, l.clientHeight - 3);
  EXPECT_EQ(l.triangleY, (l.edit3.top + l.edit3.bottom) / 2);
  EXPECT_GT(l.button1.left, l.lineX);
  EXPECT_LE(l.list.right, l.lineX);
  EXPECT_LE(l.boxes[0].left + 120, l.lineX);
}

// 7 rows of 18 plus 1 is 127. ListRowHeight raises a first argument of 16 to 18 but keeps 20 as it
// is.
TEST(OptionsLayoutTest, TheListIsAsHighAsItsRowsPlusOne) {
  const OptionsLayout l = LayoutOptionsDialog(ExportMetrics());
  EXPECT_EQ(l.list.bottom - l.list.top, 7 * 18 + 1);
  EXPECT_GT(l.list.top, l.edit3.bottom);
  EXPECT_LE(l.list.bottom, l.clientHeight);
  EXPECT_EQ(ListRowHeight(16, 13, 3), 18);
  EXPECT_EQ(ListRowHeight(20, 13, 3), 20);
}

// Office rows space boxes one unit (4) apart, 6 on newer Windows, place a line between the noise
// edit and box 5, and leave the list empty when there are no rows; without office rows the line's
// y is 0.
TEST(OptionsLayoutTest, OfficeRowsLineAndLastBox) {
  OptionsMetrics m = ExportMetrics();
  m.listRows = 0;
  m.officeRows = true;
  OptionsLayout l = LayoutOptionsDialog(m);
  EXPECT_EQ(l.boxes[1].top - l.boxes[0].bottom, 4);
  EXPECT_GT(l.underNoiseY, l.edit3.bottom);
  EXPECT_LT(l.underNoiseY, l.boxes[5].top);
  EXPECT_EQ(l.list.bottom, 0);
  m.newerWindows = true;
  l = LayoutOptionsDialog(m);
  EXPECT_EQ(l.boxes[1].top - l.boxes[0].bottom, 6);  // 96 div 16
  m.officeRows = false;
  EXPECT_EQ(LayoutOptionsDialog(m).underNoiseY, 0);
}

// Each control starts at or below the one above it in its column, and the last button ends inside
// the client area, for both dialogs.
TEST(OptionsLayoutTest, NothingOverlapsInEitherColumn) {
  for (const bool office : {false, true}) {
    OptionsMetrics m = ExportMetrics();
    m.officeRows = office;
    if (office) m.listRows = 0;
    const OptionsLayout l = LayoutOptionsDialog(m);
    EXPECT_GE(l.edit1.top, l.tile1.bottom);
    EXPECT_GE(l.edit2.top, l.edit1.bottom);
    EXPECT_GE(l.boxes[0].top, l.edit2.bottom);
    EXPECT_GE(l.edit3.top, l.boxes[4].bottom);
    EXPECT_GE(l.notes[0].top, l.tile2.bottom);
    EXPECT_GE(l.button1.top, l.notes.back().bottom);
    EXPECT_GE(l.button2.top, l.button1.bottom);
    EXPECT_LE(l.button2.bottom, l.clientHeight);
  }
}

// Print dialog metrics at 96 dpi, with a 62 x 63 picture.
PrintMetrics Print() {
  PrintMetrics m;
  m.pixelsPerInch = 96;
  m.tileHeight = 16;
  m.checkHeight = 17;
  m.editHeight = 21;
  m.noteHeight = 13;
  m.buttonHeight = 23;
  m.pictureWidth = 62;
  m.pictureHeight = 63;
  return m;
}

// The unit is 96 / 16 = 6; the first title is 216 wide, boxes start at 17 and are one unit apart,
// and the client ends 8 below the note.
TEST(PrintLayoutTest, InUnitsOfASixteenthInch) {
  const PrintLayout l = LayoutPrintDialog(Print());
  const int u = 6;
  EXPECT_EQ(l.unit, u);
  EXPECT_EQ(l.tile1.left, 8);
  EXPECT_EQ(l.tile1.top, 5 * u);
  EXPECT_EQ(l.tile1.right - l.tile1.left, 216);
  EXPECT_EQ(l.boxes[0].left, 16 / 2 + 9);
  EXPECT_EQ(l.boxes[0].top, l.tile1.bottom + 2 * u);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(l.boxes[i].top, l.boxes[i - 1].bottom + u) << i;
  EXPECT_EQ(l.edit1.top, l.boxes[3].bottom + u);
  EXPECT_EQ(l.edit1.right, l.tile1.right);
  EXPECT_EQ(l.tile2.left, 8);
  EXPECT_EQ(l.tile2.top, l.edit1.bottom + 2 * u);
  EXPECT_EQ(l.note.top, l.tile2.bottom + 9);
  EXPECT_EQ(l.clientHeight, l.note.bottom + 8);
}

// Buttons are a third of the title width (72), start 24 to the right of the title, and the picture
// sits 8 from the right and 12 from the bottom, below the second button.
TEST(PrintLayoutTest, ButtonsRightOfTheTitleAndThePictureAtTheCorner) {
  const PrintLayout l = LayoutPrintDialog(Print());
  EXPECT_EQ(l.button1.left, l.tile1.right + 24);
  EXPECT_EQ(l.button1.right - l.button1.left, 216 / 3);
  EXPECT_EQ(l.button2.top, l.button1.bottom + l.unit);
  EXPECT_EQ(l.clientWidth, l.button1.right + 8);
  EXPECT_EQ(l.picture.right, l.clientWidth - 8);
  EXPECT_EQ(l.picture.bottom, l.clientHeight - 12);
  EXPECT_EQ(l.picture.right - l.picture.left, 62);
  EXPECT_EQ(l.picture.bottom - l.picture.top, 63);
  EXPECT_GE(l.picture.top, l.button2.bottom);
}

}  // namespace
}  // namespace tessaroxa::dialogs

/*
 * Checks LayOutPasswordDialog's pure geometry against exact pixel values, built from fixed label
 * and info-line widths. One case is the change face with both new boxes; the other is the entry
 * face with one box on an older system.
 */
#include "dialogs/password_layout.h"

#include <gtest/gtest.h>

namespace tessaroxa::dialogs {
namespace {

PasswordMeasures Measures(bool change, bool newBoxes) {
  PasswordMeasures m;
  m.changeMode = change;
  m.newBoxesVisible = newBoxes;
  // The widest label is 80; the change face expects a label column of 82, the entry face 80.
  m.labelWidths = {60, 80, 70};
  m.infoWidths = {200, 310, 150};
  return m;
}

TEST(PasswordLayoutTest, ChangeModeWithTheNewBoxes) {
  const PasswordLayout l = LayOutPasswordDialog(Measures(true, true));
  EXPECT_EQ(l.labelWidth, 82);
  // 310 + 30 = 340 is wider than the 288 of three inches.
  const int withLabel = 82 + 3 + 340;  // the widest info line + 30 beats 3 inches
  EXPECT_EQ(l.boxes[0], (PasswordRect{24, 84, withLabel, 21}));
  EXPECT_EQ(l.boxes[1].top, 84 + 21 + 16);
  EXPECT_EQ(l.boxes[2].top, l.boxes[1].Bottom() + 8);
  EXPECT_EQ(l.clientWidth, 24 + withLabel + 24);
  EXPECT_EQ(l.clientHeight, l.boxes[2].Bottom() + 36 + 25);
  EXPECT_EQ(l.cancelButton, (PasswordRect{l.clientWidth - 12 - 72, l.clientHeight - 37, 72, 25}));
  EXPECT_EQ(l.okButton.Right(), l.cancelButton.left - 12);
  EXPECT_EQ(l.hintTop, l.okButton.top + 6);
  EXPECT_EQ(l.infos[1].Right(), l.clientWidth - 11);
  EXPECT_EQ(l.infos[0].top, 8);
  EXPECT_EQ(l.infos[2].top, 68);
  // The frame starts 12 above the first box and ends 12 below the last one.
  EXPECT_EQ(l.frame, (PasswordRect{12, 72, withLabel + 24, l.boxes[2].Bottom() + 12 - 72}));
  EXPECT_EQ(l.pictureTop, 4);
}

TEST(PasswordLayoutTest, EntryModeWithOneBox) {
  PasswordMeasures m = Measures(false, false);
  m.infoWidths = {100, 50, 20};
  m.windows6OrLater = false;
  const PasswordLayout l = LayOutPasswordDialog(m);
  EXPECT_EQ(l.labelWidth, 80);
  EXPECT_EQ(l.boxes[0], (PasswordRect{24, 118, 80 + 3 + 288, 21}));  // three inches
  EXPECT_EQ(l.clientHeight, 118 + 21 + 44 + 25);
  EXPECT_EQ(l.frame.top, 102);
  // In the entry face the frame starts 16 above the box and ends 16 below it.
  EXPECT_EQ(l.frame.Bottom(), 118 + 21 + 16);
  EXPECT_EQ(l.infos[0].top, 28);
  EXPECT_EQ(l.pictureTop, 24);
}

}  // namespace
}  // namespace tessaroxa::dialogs

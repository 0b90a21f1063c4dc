// Where the controls of the export and send-to-office dialogs go, from the sizes their
// texts and fonts measure. Both dialogs share the plan: a left column of option rows
// under a title, a dotted line, and a right column of notes under a second title with
// the buttons at its foot.
#pragma once

#include <vector>

#include "dialogs/own_frame.h"

namespace tessaroxa::dialogs {

struct OptionsMetrics {
  int pixelsPerInch = 96;
  bool newerWindows = false;  // Windows 6 and later
  bool officeRows =
      false;  // the office dialog: its own row pitch, Box6, a line under the noise row
  int tileHeight = 0;
  int editHeight = 0;
  int checkHeight = 0;
  int buttonHeight = 0;
  int widestEditLabel = 0;  // of the three spin edits' labels
  int editMinWidth = 0;     // room a spin edit needs for its value and unit
  int widestCheck = 0;      // of every check box, Box6 included
  int listRows = 0;         // 0: no format list
  int listRowHeight = 0;
  std::vector<int> noteWidths;
  std::vector<int> noteHeights;
};

struct OptionsLayout {
  int unit = 0;  // pixels per inch div 24
  int clientWidth = 0;
  int clientHeight = 0;
  BoxRect tile1, tile2;
  // The edits' rectangles include their label; labelWidth is the labels' shared width.
  BoxRect edit1, edit2, edit3;
  int labelWidth = 0;
  int noiseLabelWidth = 0;
  BoxRect boxes[6];  // Box1-Box6 (left and top; the check boxes size themselves)
  BoxRect list;
  std::vector<BoxRect> notes;
  BoxRect button1, button2;
  // The dotted separator of the right column and the triangle at the noise row.
  int lineX = 0, lineTop = 0, lineBottom = 0;
  int triangleY = 0;
  // The office dialog's dotted line under the noise row (0: none).
  int underNoiseY = 0;
};

OptionsLayout LayoutOptionsDialog(const OptionsMetrics& m);

// The format list's height: its rows plus one pixel. A row is the item height or the
// text height with its internal leading plus 2, whichever is larger.
int ListRowHeight(int itemHeight, int textHeight, int internalLeading);

}  // namespace tessaroxa::dialogs

// Where the controls of the print setup dialog go, in units of u = pixels per inch
// div 16, from the heights its fonts measure.
#pragma once

#include "dialogs/own_frame.h"

namespace tessaroxa::dialogs {

struct PrintMetrics {
  int pixelsPerInch = 96;
  int tileHeight = 0;  // of Tile1 and Tile2
  int checkHeight = 0;
  int editHeight = 0;
  int noteHeight = 0;
  int buttonHeight = 0;
  int pictureWidth = 0;  // the printer picture
  int pictureHeight = 0;
};

struct PrintLayout {
  int unit = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  BoxRect tile1, tile2;
  BoxRect boxes[4];  // left and top; the check boxes size themselves
  BoxRect edit1;     // with its label
  BoxRect note;
  BoxRect button1, button2;
  BoxRect picture;
};

PrintLayout LayoutPrintDialog(const PrintMetrics& m);

}  // namespace tessaroxa::dialogs

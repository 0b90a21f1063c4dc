// The designer's command pictures: one 16 x 16 cell a command, in the order of the
// designer's picture list, on the strip's transparent colour.
#include <string_view>

#include "designer/command_images.h"
#include "tools/picgen/picture.h"
#include "tools/picgen/recipes/pen.h"

namespace tessaroxa::picgen {

namespace {

using namespace pen;

// The drawings in Draw use cell-local coordinates 0..15, which suits a 16-pixel side.
constexpr int kCommandSide = designer::kPictureSide;

// Four small squares stacked to show a layer moving up or down.
void Layers(Cell& c, bool up, bool toEnd) {
  // The grey square sits lower-left and the framed blue square upper-right, so the blue one reads
  // as the layer in front.
  c.Fill(2, 6, 8, 8, kGrey);
  c.Fill(6, 2, 8, 8, kBlue);
  c.Frame(6, 2, 8, 8, kInk);
  // For the to-top or to-bottom variants, a red bar along row 0 (up) or row 15 (down) marks the
  // end of the stack.
  if (toEnd) c.Line(1, up ? 0 : 15, 14, up ? 0 : 15, kRed);
  // The arrow runs from (3, 5) to (3, 1) when moving up and the reverse when moving down.
  c.Arrow(3, up ? 5 : 1, 3, up ? 1 : 5, kRed);
}

// Bars lined up on one side (centre, left, right, top, bottom), with the side marked.
void Align(Cell& c, int side) {
  struct Shape {
    int line[4], first[4], second[4];
  };
  // Indexed by side, so side must lie in 0..4. Each entry's line is x0, y0, x1, y1 for Line, and
  // first and second are x, y, width, height for Fill. For side 1 (left), the red line runs down x
  // = 1 and both bars start at x = 2.
  static constexpr Shape kShapes[] = {
      {{7, 0, 7, 15}, {3, 3, 10, 4}, {5, 9, 6, 4}},
      {{1, 0, 1, 15}, {2, 3, 11, 4}, {2, 9, 6, 4}},
      {{14, 0, 14, 15}, {3, 3, 11, 4}, {8, 9, 6, 4}},
      {{0, 1, 15, 1}, {3, 2, 4, 11}, {9, 2, 4, 6}},
      {{0, 14, 15, 14}, {3, 3, 4, 11}, {9, 8, 4, 6}}};
  const Shape& s = kShapes[side];
  c.Line(s.line[0], s.line[1], s.line[2], s.line[3], kRed);
  c.Fill(s.first[0], s.first[1], s.first[2], s.first[3], kBlue);
  c.Fill(s.second[0], s.second[1], s.second[2], s.second[3], kBlue);
}

// An office document: a sheet with the suite's letter and colour.
void Office(Cell& c, const char* letter, Rgba colour, bool second) {
  // The sheet starts at x = 4, so the coloured letter block drawn next overlaps its left edge.
  c.Sheet(4, 1, 11, 14);
  c.Fill(0, 4, 9, 9, colour);
  c.Text(2, 5, letter, kPaper);
  // The orange corner distinguishes the WPS variants from otherwise identical Office ones; for
  // example, SendWord and SendWPSWord both use a blue W.
  if (second) c.Fill(11, 12, 4, 3, kOrange);
}

void Magnifier(Cell& c, int sign) {
  c.Ellipse(1, 1, 10, 10, kPaper, true);
  c.Ellipse(1, 1, 10, 10, kInk, false);
  c.Line(9, 9, 14, 14, kInk);
  c.Line(10, 9, 15, 14, kInk);
  c.Line(4, 6, 8, 6, kBlue);
  // The horizontal blue stroke alone gives a minus; any positive sign adds the vertical stroke to
  // make a plus.
  if (sign > 0) c.Line(6, 4, 6, 8, kBlue);
}

// A name matching no branch leaves the cell untouched, so it shows only the kKey background.
void Draw(Cell& c, std::string_view name) {
  if (name == "FileNew") {
    c.Sheet(3, 1, 11, 14);
  } else if (name == "FileOpen") {
    c.Folder(1, 3);
    c.Arrow(8, 12, 12, 2, kGreen);
  } else if (name == "FileOpenImage") {
    c.Sheet(2, 1, 12, 14);
    c.Fill(4, 8, 8, 5, kGreen);
    c.Ellipse(5, 3, 4, 4, kYellow, true);
  } else if (name == "FileClose") {
    c.Sheet(2, 1, 11, 14);
    c.Line(5, 5, 13, 13, kRed);
    c.Line(13, 5, 5, 13, kRed);
  } else if (name == "FileOpenTemplate") {
    c.Folder(1, 3);
    c.Ellipse(6, 5, 9, 9, kRed, false);
  } else if (name == "FileSave") {
    c.Disk(2, 2, kBlue);
  } else if (name == "FileSaveAs") {
    c.Disk(1, 1, kBlue);
    c.Line(9, 14, 15, 8, kOrange);
  } else if (name == "FileSaveAsImage") {
    c.Disk(1, 1, kBlue);
    c.Fill(9, 9, 6, 6, kGreen);
  } else if (name == "FilePageSetup") {
    c.Sheet(2, 1, 11, 14);
    c.Frame(4, 5, 7, 7, kBlue);
  } else if (name == "FilePreview") {
    c.Sheet(1, 1, 10, 13);
    c.Ellipse(6, 6, 7, 7, kBlue, false);
    c.Line(11, 12, 14, 15, kInk);
  } else if (name == "FilePrint") {
    c.Printer(1, 1);
  } else if (name == "FileExit") {
    c.Frame(2, 1, 8, 14, kInk);
    c.Arrow(6, 8, 14, 8, kRed);
  } else if (name == "EditUndo" || name == "EditRedo") {
    const bool undo = name == "EditUndo";
    c.Ellipse(2, 3, 12, 10, kBlue, false);
    // Painting kKey over one side of the ellipse opens a gap in the ring: the left side for undo,
    // the right for redo. The arrow head then sits at that gap.
    c.Fill(undo ? 1 : 8, 8, 7, 6, kKey);
    c.Head(undo ? 2 : 13, 8, 0, 1, 3, kBlue);
  } else if (name == "EditCut") {
    c.Ellipse(1, 10, 5, 5, kInk, false);
    c.Ellipse(10, 10, 5, 5, kInk, false);
    c.Line(4, 10, 11, 1, kGrey);
    c.Line(11, 10, 4, 1, kGrey);
  } else if (name == "EditCopy") {
    c.Sheet(1, 1, 9, 11);
    c.Sheet(6, 4, 9, 11);
  } else if (name == "EditPaste") {
    c.Fill(1, 2, 10, 13, {170, 120, 60, 255});
    c.Fill(4, 1, 4, 3, kGrey);
    c.Sheet(6, 5, 9, 10);
  } else if (name == "EditCpyImg") {
    c.Sheet(1, 1, 9, 11);
    c.Fill(6, 6, 9, 9, kGreen);
  } else if (name == "EditDelete") {
    c.Line(3, 3, 12, 12, kRed);
    c.Line(4, 3, 13, 12, kRed);
    c.Line(12, 3, 3, 12, kRed);
    c.Line(13, 3, 4, 12, kRed);
  } else if (name == "EditGroup" || name == "EditUngroup") {
    // Group and ungroup share one drawing and differ only in the frame colour.
    c.Frame(1, 1, 14, 14, name == "EditGroup" ? kBlue : kGrey);
    c.Fill(3, 3, 5, 5, kRed);
    c.Ellipse(7, 7, 6, 6, kGreen, true);
  } else if (name == "EditUpLayer") {
    Layers(c, true, false);
  } else if (name == "EditDownLayer") {
    Layers(c, false, false);
  } else if (name == "EditTopLayer") {
    Layers(c, true, true);
  } else if (name == "EditBottomLayer") {
    Layers(c, false, true);
  } else if (name == "EditSetColor") {
    c.Fill(1, 1, 7, 7, kRed);
    c.Fill(8, 1, 7, 7, kGreen);
    c.Fill(1, 8, 7, 7, kBlue);
    c.Fill(8, 8, 7, 7, kYellow);
  } else if (name == "EditImageFromFile") {
    c.Folder(0, 1);
    c.Fill(7, 8, 8, 7, kGreen);
  } else if (name == "EditSelectAll") {
    c.Frame(1, 1, 14, 14, kInk);
    c.Fill(3, 3, 10, 10, kBlue);
  } else if (name == "al_Center") {
    Align(c, 0);
  } else if (name == "al_Left") {
    Align(c, 1);
  } else if (name == "al_Right") {
    Align(c, 2);
  } else if (name == "al_Top") {
    Align(c, 3);
  } else if (name == "al_Bottom") {
    Align(c, 4);
  } else if (name == "FitPageWidth") {
    c.Sheet(3, 1, 10, 14);
    c.Arrow(7, 8, 1, 8, kBlue);
    c.Arrow(8, 8, 14, 8, kBlue);
  } else if (name == "MaxDispSel") {
    c.Frame(1, 1, 14, 14, kGrey);
    c.Fill(5, 5, 6, 6, kRed);
  } else if (name == "ViewZoomIn") {
    Magnifier(c, 1);
  } else if (name == "ViewZoomOut") {
    Magnifier(c, -1);
  } else if (name == "HandDrag") {
    c.Fill(4, 6, 8, 8, {240, 200, 160, 255});
    // The bool converts to 0 or 1, so the two outer fingers (f = 0 and 3) start one row lower. For
    // example, f = 0 is filled from (4, 3), and f = 1 from (6, 2).
    for (int f = 0; f < 4; ++f) c.Fill(4 + 2 * f, 2 + (f == 0 || f == 3), 2, 5, {240, 200, 160, 255});
    c.Frame(4, 6, 8, 8, kInk);
  } else if (name == "QuickShot") {
    c.Fill(1, 4, 14, 10, kInk);
    c.Fill(5, 2, 6, 2, kInk);
    c.Ellipse(5, 6, 6, 6, kPaper, false);
  } else if (name == "ExportImage") {
    c.Fill(1, 4, 10, 10, kGreen);
    c.Arrow(7, 8, 14, 1, kRed);
  } else if (name == "InstallFont") {
    c.Text(1, 1, "A", kBlue);
    c.Text(7, 7, "A", kInk);
  } else if (name == "SendWord") {
    Office(c, "W", kBlue, false);
  } else if (name == "SendExcel") {
    Office(c, "X", kGreen, false);
  } else if (name == "SendPowerPoint") {
    Office(c, "P", kOrange, false);
  } else if (name == "SendWPSWord") {
    Office(c, "W", kBlue, true);
  } else if (name == "SendWPSExcel") {
    Office(c, "S", kGreen, true);
  } else if (name == "SendWPSPPT") {
    Office(c, "P", kRed, true);
  } else if (name == "AtnEngrave") {
    c.Fill(3, 1, 10, 5, kGrey);
    c.Line(8, 6, 8, 12, kRed);
    c.Line(7, 6, 7, 12, kRed);
    c.Fill(2, 13, 12, 2, kInk);
  } else if (name == "AtnStop") {
    c.Fill(3, 3, 10, 10, kRed);
  } else if (name == "AtnReset") {
    c.Ellipse(2, 2, 12, 12, kGreen, false);
    c.Head(13, 5, 0, -1, 3, kGreen);
  } else if (name == "AtnSetting") {
    c.Ellipse(2, 2, 12, 12, kGrey, true);
    c.Ellipse(5, 5, 6, 6, kKey, true);
  } else if (name == "AtnPause") {
    c.Fill(3, 2, 4, 12, kBlue);
    c.Fill(9, 2, 4, 12, kBlue);
  } else if (name == "AtnResume") {
    // The vertical lines at x = 4..10 shrink by one pixel at each end per step, from 2..13 down to
    // 8..7, building a right-pointing triangle.
    for (int i = 0; i < 7; ++i) c.Line(4 + i, 2 + i, 4 + i, 13 - i, kGreen);
  } else if (name == "HelpHomePage") {
    c.Ellipse(1, 1, 14, 14, kBlue, true);
    c.Line(1, 8, 14, 8, kPaper);
    c.Ellipse(5, 1, 6, 14, kPaper, false);
  } else if (name == "HelpCourse") {
    c.Fill(2, 2, 12, 12, kGreen);
    c.Text(5, 4, "?", kPaper);
  } else if (name == "HelpAbout") {
    c.Ellipse(1, 1, 14, 14, kBlue, true);
    c.Text(5, 4, "I", kPaper);
  } else if (name == "HelpMailTo") {
    c.Fill(1, 3, 14, 10, kPaper);
    c.Frame(1, 3, 14, 10, kInk);
    c.Line(1, 3, 8, 9, kInk);
    c.Line(14, 3, 8, 9, kInk);
  } else if (name == "SelLine") {
    c.Line(1, 3, 14, 3, kInk);
    // Draws 2-pixel dashes starting at x = 1, 4, 7, 10 and 13.
    for (int x = 1; x < 15; x += 3) c.Line(x, 8, x + 1, 8, kInk);
    c.Fill(1, 12, 14, 2, kInk);
  } else if (name == "DrawTools") {
    c.Frame(1, 1, 14, 14, kInk);
    c.Fill(3, 3, 4, 4, kRed);
    c.Ellipse(9, 3, 4, 4, kBlue, true);
    c.Line(3, 12, 7, 9, kGreen);
    c.Text(9, 8, "T", kInk);
  } else if (name == "PropertyWnd") {
    c.Fill(1, 1, 14, 14, kPaper);
    c.Frame(1, 1, 14, 14, kInk);
    c.Fill(1, 1, 14, 3, kBlue);
    // Three grey rows at y = 6, 9 and 12 stand for property lines under the blue title bar.
    for (int y = 6; y < 14; y += 3) c.Line(3, y, 12, y, kGrey);
  }
}

}  // namespace

Picture MakeDesignerCommands() {
  // The strip is as wide as the designer's picture list has entries, and cell i gets picture name
  // i, so the order of that list fixes the order of the cells.
  const int count = static_cast<int>(designer::kCommandPictures.size());
  Canvas canvas(kCommandSide * count, kCommandSide);
  // Pre-filling with kKey gives every cell its background, including any cell whose name Draw does
  // not recognise.
  canvas.FillRect(0, 0, canvas.width(), kCommandSide, kKey);
  for (int i = 0; i < count; ++i) {
    // The cell is placed at x offset i * kCommandSide, so the cell-local coordinates used in Draw
    // land inside column i.
    Cell cell(canvas, i * kCommandSide);
    Draw(cell, designer::kCommandPictures[static_cast<size_t>(i)]);
  }
  return Picture{std::move(canvas), {}, false};
}

}  // namespace tessaroxa::picgen

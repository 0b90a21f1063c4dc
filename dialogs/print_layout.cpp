/*
 * Computes the print setup dialog's layout in one top-to-bottom pass: the first tile, four check
 * boxes one unit apart, the copies edit, the second tile and the note, then two buttons to the
 * right of the first tile. The client size follows from the last button and the note, and the
 * picture is placed from that size.
 */
#include "dialogs/print_layout.h"

#include <algorithm>

namespace tessaroxa::dialogs {
PrintLayout LayoutPrintDialog(const PrintMetrics& m) {
  PrintLayout l;
  // At 96 pixels per inch u is 6 and tiles are 216 wide; below 16 pixels per inch the division
  // gives 0, and the floor of 1 keeps the gaps from vanishing.
  const int u = std::max(m.pixelsPerInch / 16, 1);
  l.unit = u;
  const int tileWidth = m.pixelsPerInch * 9 / 4;
  l.tile1 = BoxAt(8, 5 * u, tileWidth, m.tileHeight);
  // Check boxes and the edit are indented by half a tile height plus 9, so they start inside the
  // tiles; their width ends where the tiles end.
  const int boxLeft = m.tileHeight / 2 + 9;
  int y = l.tile1.bottom + 2 * u;
  for (BoxRect& box : l.boxes) {
    box = BoxAt(boxLeft, y, tileWidth + 8 - boxLeft, m.checkHeight);
    y = box.bottom + u;
  }
  l.edit1 = BoxAt(boxLeft, y, l.tile1.right - boxLeft, m.editHeight);
  l.tile2 = BoxAt(8, l.edit1.bottom + 2 * u, tileWidth, m.tileHeight);
  l.note = BoxAt(boxLeft, l.tile2.bottom + u * 3 / 2, l.tile1.right - boxLeft, m.noteHeight);

  const int buttonWidth = tileWidth / 3;
  l.button1 = BoxAt(l.tile1.right + 24, l.tile1.top, buttonWidth, m.buttonHeight);
  l.button2 = BoxAt(l.button1.left, l.button1.bottom + u, buttonWidth, m.buttonHeight);
  // The width ends 8 pixels past the buttons and the height 8 pixels below the note, so the note
  // must stay the lowest control.
  l.clientWidth = l.button1.right + 8;
  l.clientHeight = l.note.bottom + 8;
  // The printer picture stands at the bottom right: its right edge 8 pixels and its
  // bottom 12 pixels inside the dialog.
  l.picture = BoxRect{l.clientWidth - 8 - m.pictureWidth, l.clientHeight - 12 - m.pictureHeight,
                      l.clientWidth - 8, l.clientHeight - 12};
  return l;
}

}  // namespace tessaroxa::dialogs

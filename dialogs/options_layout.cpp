#include "dialogs/options_layout.h"

#include <algorithm>

namespace tessaroxa::dialogs {
int ListRowHeight(int itemHeight, int textHeight, int internalLeading) {
  return std::max(itemHeight, textHeight + internalLeading + 2);
}

OptionsLayout LayoutOptionsDialog(const OptionsMetrics& m) {
  OptionsLayout l;
  const int u = std::max(m.pixelsPerInch / 24, 1);
  l.unit = u;
  // The office dialog spaces its check-box rows wider on newer systems.
  const int rowGap = m.officeRows && m.newerWindows ? std::max(m.pixelsPerInch / 16, 1) : u;
  const int margin = 2 * u;
  const int indent = m.tileHeight / 2 + 2 * u;

  // Left column: the labels share the widest one's width; the edits reach the column's
  // right edge, so that the separator stands 8 pixels right of them.
  l.labelWidth = m.widestEditLabel + (m.newerWindows ? 2 : 0);
  l.noiseLabelWidth = std::max(l.labelWidth - 16, 0);
  const int spacing = 3;
  const int columnWidth =
      std::max({indent + l.labelWidth + spacing + m.editMinWidth, indent + m.widestCheck,
                m.listRows > 0 ? indent + 4 * u * 8 : 0});
  const int left = margin + indent;
  const int right = margin + columnWidth;

  int y = margin;
  l.tile1 = BoxAt(margin, y, columnWidth, m.tileHeight);
  y = l.tile1.bottom + u;
  l.edit1 = BoxRect{left, y, right, y + m.editHeight};
  y = l.edit1.bottom + u;
  l.edit2 = BoxRect{left, y, right, y + m.editHeight};
  y = l.edit2.bottom + rowGap;
  for (int i = 0; i < 5; ++i) {
    l.boxes[i] = BoxAt(left, y, m.widestCheck, m.checkHeight);
    y = l.boxes[i].bottom + rowGap;
  }
  // The noise label sits 16 pixels in, under its box; its edit lines up with the others.
  l.edit3 = BoxRect{left + 16, y, right, y + m.editHeight};
  y = l.edit3.bottom + u;
  if (m.officeRows) {
    l.underNoiseY = y;
    y += u;
    l.boxes[5] = BoxAt(left, y, m.widestCheck, m.checkHeight);
    y = l.boxes[5].bottom + u;
  }
  if (m.listRows > 0) {
    l.list = BoxRect{left, y, right, y + m.listRows * m.listRowHeight + 1};
    y = l.list.bottom + u;
  }
  const int leftBottom = y;

  // Right column: as wide as the widest note, at least three quarters of an inch.
  l.lineX = l.edit1.right + 8;
  const int widestNote =
      m.noteWidths.empty() ? 0 : *std::max_element(m.noteWidths.begin(), m.noteWidths.end());
  const int rightWidth = std::max(widestNote, m.pixelsPerInch * 3 / 4);
  const int rx = l.lineX + 8;
  y = margin;
  l.tile2 = BoxAt(rx, y, rightWidth, m.tileHeight);
  y = l.tile2.bottom + u;
  for (size_t i = 0; i < m.noteWidths.size(); ++i) {
    const int height = i < m.noteHeights.size() ? m.noteHeights[i] : 0;
    l.notes.push_back(BoxAt(rx, y, rightWidth, height));
    y += height + u;
  }
  const int buttonsHeight = 2 * m.buttonHeight + u;
  const int rightBottom = y + 2 * u + buttonsHeight + u;

  l.clientWidth = rx + rightWidth + margin;
  l.clientHeight = std::max(leftBottom, rightBottom) + margin - u;
  l.button2 = BoxAt(rx, l.clientHeight - margin - m.buttonHeight, rightWidth, m.buttonHeight);
  l.button1 = BoxAt(rx, l.button2.top - u - m.buttonHeight, rightWidth, m.buttonHeight);
  l.lineTop = 4;
  l.lineBottom = l.clientHeight - 3;
  l.triangleY = (l.edit3.top + l.edit3.bottom) / 2;
  return l;
}

}  // namespace tessaroxa::dialogs

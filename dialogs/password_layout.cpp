/*
 * Computes every rectangle of the password dialog from measured sizes. The boxes stack from a top
 * that depends on the mode; the client size, info labels, buttons and frame follow from them.
 */
#include "dialogs/password_layout.h"

#include <algorithm>

namespace tessaroxa::dialogs {

namespace {

constexpr int kBoxLeft = 24;
constexpr int kEdge = 12;  // from the client edges to the buttons, and between them

}  // namespace

PasswordLayout LayOutPasswordDialog(const PasswordMeasures& m) {
  PasswordLayout out;
  // E.g. labels 50, 80 and 60 wide on Windows 6 or later give 82.
  out.labelWidth = *std::max_element(m.labelWidths.begin(), m.labelWidths.end()) +
                   (m.windows6OrLater ? 2 : 0);
  const int widestInfo = *std::max_element(m.infoWidths.begin(), m.infoWidths.end());
  // At 96 dpi a widest info of 200 gives max(230, 288) = 288, so with spacing 3 the box is 82 + 3
  // + 288 = 373 wide.
  const int boxWidth = std::max(widestInfo + 30, 3 * m.pixelsPerInch);
  const int withLabel = out.labelWidth + m.labelSpacing + boxWidth;

  const int firstTop = m.changeMode ? 84 : 118;
  out.boxes[0] = {kBoxLeft, firstTop, withLabel, m.editHeight};
  out.boxes[1] = {kBoxLeft, out.boxes[0].Bottom() + 16, withLabel, m.editHeight};
  out.boxes[2] = {kBoxLeft, out.boxes[1].Bottom() + 8, withLabel, m.editHeight};
  // Hidden new boxes still get rectangles, but the height is measured from the first box.
  const PasswordRect& last = m.newBoxesVisible ? out.boxes[2] : out.boxes[0];

  out.clientWidth = out.boxes[0].Right() + 24;
  out.clientHeight = last.Bottom() + (m.changeMode ? 36 : 44) + m.buttonHeight;

  const int infoTop = m.changeMode ? 8 : 28;
  const std::array<int, 3> infoTops = {infoTop, infoTop + 30, infoTop + 60};
  for (std::size_t i = 0; i < out.infos.size(); ++i) {
    // Infos stand right-aligned 11 pixels from the right edge, 30 pixels apart.
    out.infos[i] = {out.clientWidth - 11 - m.infoWidths[i], infoTops[i], m.infoWidths[i],
                    m.infoHeight};
  }

  // At 96 dpi each button is 72 wide: Cancel sits 12 from the right edge and OK 12 to the left of
  // it.
  const int buttonWidth = m.pixelsPerInch * 3 / 4;
  const int buttonTop = out.clientHeight - kEdge - m.buttonHeight;
  out.cancelButton = {out.clientWidth - kEdge - buttonWidth, buttonTop, buttonWidth,
                      m.buttonHeight};
  out.okButton = {out.cancelButton.left - kEdge - buttonWidth, buttonTop, buttonWidth,
                  m.buttonHeight};
  out.hintLeft = kEdge;
  out.hintTop = buttonTop + (m.buttonHeight - m.hintHeight) / 2;

  out.pictureLeft = 10;
  out.pictureTop = m.changeMode ? 4 : 24;
  const int frameTop = firstTop - (m.changeMode ? 12 : 16);
  const int frameBottom = m.changeMode ? last.Bottom() + 12 : out.boxes[0].Bottom() + 16;
  out.frame = {kBoxLeft - 12, frameTop, withLabel + 24, frameBottom - frameTop};
  return out;
}

}  // namespace tessaroxa::dialogs

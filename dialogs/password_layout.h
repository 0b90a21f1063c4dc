// Where the password dialog's pieces stand, from the measured sizes of its texts.
#pragma once

#include <array>

namespace tessaroxa::dialogs {

struct PasswordRect {
  int left = 0, top = 0, width = 0, height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool operator==(const PasswordRect&) const = default;
};

struct PasswordMeasures {
  bool changeMode = false;
  bool newBoxesVisible = false;
  bool windows6OrLater = true;
  int pixelsPerInch = 96;
  std::array<int, 3> labelWidths{};  // the labels' own widths
  int labelSpacing = 3;
  std::array<int, 3> infoWidths{};
  int infoHeight = 13;
  int editHeight = 21;
  int buttonHeight = 25;
  int hintHeight = 13;
};

struct PasswordLayout {
  int labelWidth = 0;  // shared by the three labels
  std::array<PasswordRect, 3> boxes{};  // with their labels, as ShowAt places them
  std::array<PasswordRect, 3> infos{};
  PasswordRect okButton, cancelButton;
  int hintLeft = 0, hintTop = 0;
  int pictureLeft = 0, pictureTop = 0;
  PasswordRect frame;  // the unfilled frame around the boxes
  int clientWidth = 0, clientHeight = 0;
};

PasswordLayout LayOutPasswordDialog(const PasswordMeasures& m);

}  // namespace tessaroxa::dialogs

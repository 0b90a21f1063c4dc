// Where the property window puts each control: a few placement rules applied top to
// bottom. The rules only need the window's base width, the heading height and the
// measured size of each control, so the placement is computed here without a window.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace tessaroxa::designer {

enum class RowRule {
  kHeading,    // across the window, below the previous row
  kFullRow,    // a spin edit, combo or edit from the left margin to the right edge
  kFullColor,  // a colour box as a full row, as high as a check box
  kCheckLeft,  // check-box columns: left starts a row, middle and right join it
  kCheckMiddle,
  kCheckRight,
  kValueBeside,  // a spin edit at the right end of the previous control's row
  kColorBeside,  // a colour box at the right end of the previous check box's row
  kThirdLeft,    // three buttons on one row
  kThirdMiddle,
  kThirdRight,
  kHalfLeft,  // two buttons on one row
  kHalfRight,
};

struct RowMetrics {
  int baseWidth = 0;    // client width without the keyboard panel
  int tileHeight = 0;   // height of the first heading
  int checkHeight = 0;  // height of a check box, for full-row colour boxes

  int LeftMargin() const { return tileHeight / 2 + 5; }
  int RowWidth() const { return baseWidth - LeftMargin() - 4; }
  int RightWidth() const { return baseWidth / 2 + 2; }
  int TileWidth() const { return baseWidth - 8; }
  int ThirdWidth() const { return (baseWidth - tileHeight / 2 - 8) / 3 - 4; }
  int HalfWidth() const { return baseWidth / 2 - tileHeight / 2 - 4; }
};

struct RowItem {
  RowRule rule = RowRule::kFullRow;
  int width = 0;     // the control's own width (check boxes size themselves)
  int height = 0;    // the control's own height
  int extraTop = 0;  // pixels below the usual gap ("4 pixels lower")
};

struct RowRect {
  int left = 0, top = 0, width = 0, height = 0;
  int Bottom() const { return top + height; }
};

inline constexpr int kRowGap = 4;
inline constexpr int kMaxRaise = 3;      // a control on another's row rises at most this far
inline constexpr int kMinColumnGap = 2;  // between controls on one row

// One rectangle per item, in order. The first row starts at `top`. A control that would
// overlap the one before it on its row (a caption wider than its column) goes to a row
// of its own below: a value or colour box across the row, a check box in its column.
std::vector<RowRect> PlaceRows(const RowMetrics& metrics, std::span<const RowItem> items,
                               int top = kRowGap);

// The client height after the last row: at least the current one.
int ClientHeightAfter(std::span<const RowRect> rects, int currentHeight);

// The common width of the bound labels: the widest caption plus the pad.
int CommonLabelWidth(std::span<const int> captionWidths, int labelPad);

}  // namespace tessaroxa::designer

// The main window's bar arithmetic, without windows: how the menu line is spread to the
// tool bar's width, which buttons of a bar fit, the zoom box's entries and what its
// text asks for, and the rules that move floating tool windows off the screen and back.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaroxa::designer {

// The menu line: the gap between its items and the width of its background.
struct MenuSpread {
  int spacing = 0;
  int barWidth = 0;
};
// Spreads items of the given widths so that the line reaches `edge` (the right edge of
// the tool bar's last button); a line already wider keeps no gaps.
MenuSpread SpreadMenu(std::span<const int> itemWidths, int edge);

// The zoom box: 25% to 500% by 25, 550% to 800% by 50, then 900% and 1000%.
std::vector<std::wstring> ZoomEntries();
inline constexpr int kNormalZoomEntry = 3;  // 100%
// The zoom the box's text asks for: the text without its last character as a number,
// or kFitPageWidth when that is no number.
inline constexpr int kFitPageWidth = 1;
int ZoomOfBoxText(std::wstring_view text);

// Which items of a tool bar lie wholly inside its client width, laid out from the left.
std::vector<bool> ItemsInside(std::span<const int> itemWidths, int clientWidth);

// A rubber band this small leaves the floating windows where they are.
bool RubberBandMovesFloatingWindows(int width, int height);

// Moving a floating window off the screen and back: its left edge, and the left it
// keeps to come back to.
struct FloatingPlace {
  int left = 0;
  int keptLeft = 0;
};
FloatingPlace MoveFloatingWindowAside(FloatingPlace place, int width, bool show);

// The edge a floating window is docked to in the frame: bit 0 puts it at the top of the
// client, bit 1 at its left edge (negative flags) or right edge.
inline constexpr int kDockTopLeft = static_cast<int>(0x80000003u);
inline constexpr int kDockTopRight = 3;
struct DockRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
// `frame` the main window's client and `client` the document area, both on the screen.
void DockPosition(int flags, const DockRect& frame, const DockRect& client, int formWidth,
                  int& left, int& top);

}  // namespace tessaroxa::designer

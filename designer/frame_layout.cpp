/*
 * Pure bar arithmetic for the main window, with no windows involved: spreading the menu line, zoom
 * box entries and parsing, which buttons fit, and moving or docking floating windows.
 */
#include "designer/frame_layout.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <numeric>

namespace tessaroxa::designer {

MenuSpread SpreadMenu(std::span<const int> itemWidths, int edge) {
  const int sum = std::accumulate(itemWidths.begin(), itemWidths.end(), 0);
  const int gaps = std::max(0, static_cast<int>(itemWidths.size()) - 1);
  MenuSpread spread;
  // One item has no gap to widen; the line then ends where its item does.
  if (sum < edge && gaps > 0) {
    // Ceiling division. Widths 40, 50 and 60 sum to 150; with edge 201 the remaining 51 splits as
    // 25 with 1 left over, giving spacing 26.
    spread.spacing = (edge - sum) / gaps;
    if ((edge - sum) % gaps > 0) ++spread.spacing;
  }
  // The background reaches at least 12 past the edge. In the example, max(213, 208) gives 213.
  spread.barWidth = std::max(edge + 12, sum + gaps * spread.spacing + 6);
  return spread;
}

std::vector<std::wstring> ZoomEntries() {
  std::vector<std::wstring> entries;
  // 20 entries, then 6 more, then 2 more, 28 in all; index 3 is "100%".
  for (int zoom = 25; zoom <= 500; zoom += 25) entries.push_back(std::to_wstring(zoom) + L"%");
  for (int zoom = 550; zoom <= 800; zoom += 50) entries.push_back(std::to_wstring(zoom) + L"%");
  entries.push_back(L"900%");
  entries.push_back(L"1000%");
  return entries;
}

int ZoomOfBoxText(std::wstring_view text) {
  // The last character is dropped unchecked: "150%" gives 150, "+75%" gives 75, and "abc%" or any
  // non-ASCII character falls back to kFitPageWidth.
  if (text.size() < 2) return kFitPageWidth;
  std::string digits;
  for (wchar_t c : text.substr(0, text.size() - 1)) {
    if (c > 0x7F) return kFitPageWidth;
    digits.push_back(static_cast<char>(c));
  }
  const char* first = digits.data();
  if (*first == '+') ++first;
  int value = 0;
  const auto [end, error] = std::from_chars(first, digits.data() + digits.size(), value);
  // Trailing characters and values too large for an int are refused as well.
  if (error != std::errc() || end != digits.data() + digits.size()) return kFitPageWidth;
  return value;
}

std::vector<bool> ItemsInside(std::span<const int> itemWidths, int clientWidth) {
  std::vector<bool> inside;
  int right = 0;
  for (int width : itemWidths) {
    right += width;
    // The running right edge. Widths 30, 30 and 30 in a client of 70 give true, true, false.
    inside.push_back(right <= clientWidth);
  }
  return inside;
}

bool RubberBandMovesFloatingWindows(int width, int height) {
  width = std::abs(width);
  height = std::abs(height);
  // An 8 by 8 band (area 64) stays put; 16 by 5 (area 80) and 17 by 1 both move the windows.
  return !(width <= 16 && height <= 16 && width * height <= 64);
}

FloatingPlace MoveFloatingWindowAside(FloatingPlace place, int width, bool show) {
  // Hiding moves the window 10 pixels past its own width and keeps its old left. A window already
  // off the screen is left alone, so a second hide does not overwrite the kept left.
  if (!show && place.left > -width) return {-width - 10, place.left};
  if (show && place.left < -width) return {place.keptLeft, place.keptLeft};
  return place;
}

void DockPosition(int flags, const DockRect& frame, const DockRect& client, int formWidth,
                  int& left, int& top) {
  if (flags & 1) top = client.top;
  // The sign bit, set in kDockTopLeft, chooses the frame's left edge; otherwise the window's right
  // edge meets the frame's right.
  if (flags & 2) left = flags < 0 ? frame.left : frame.right - formWidth;
}

}  // namespace tessaroxa::designer

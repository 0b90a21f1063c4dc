// The flat scroll box's arithmetic: which delta a key, a wheel notch or a band button
// scrolls by, the rectangle its content occupies and where its stacked children go.
// The clamping to the scrollable extent is the painting library's.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tessaroxa::controls {

struct TScrollDeltaXY {
  int dx = 0;
  int dy = 0;
  friend bool operator==(const TScrollDeltaXY&, const TScrollDeltaXY&) = default;
};

struct TBoxRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const TBoxRect&, const TBoxRect&) = default;
};

// The band's parts: 0 left, 1 right, 2 up, 3 down, 4 the extra (middle) button,
// 255 none.
inline constexpr std::uint8_t kBandNone = 255;
inline constexpr std::uint8_t kBandExtra = 4;

// Arrows and the numeric pad's 4, 8, 6, 2 scroll by `step` towards the arrow; other
// keys scroll nothing.
std::optional<TScrollDeltaXY> KeyScrollDelta(unsigned key, int step);

// A band button scrolls a page: left and up show what lies before (a positive delta),
// right and down what follows. The extra button and 255 scroll nothing.
std::optional<TScrollDeltaXY> BandScrollDelta(std::uint8_t part, int clientWidth,
                                              int clientHeight);

// A wheel notch: +step up, -step down; horizontal when the children fit vertically
// or Ctrl or the right button is held, else vertical.
TScrollDeltaXY WheelScrollDelta(bool wheelUp, int step, bool childrenFitVertically,
                                bool ctrlOrRightButton);

// The children's union inflated by the item spacing, one pixel less tall at each end
// when the spacing is above 1.
TBoxRect ScrollContentRect(const TBoxRect& childrenUnion, int itemSpacing);

// Tops of children stacked in order: the first at spacing - 1, each next `spacing`
// below the previous one's bottom. The left of all of them is `spacing`.
std::vector<int> StackedTops(const std::vector<int>& heights, int spacing);

// Which scroll events a scroll fires: an axis fires when the content moved along it
// or its bar position changed.
struct TScrollEvents {
  bool horizontal = false;
  bool vertical = false;
};
TScrollEvents ScrollEventsFor(TScrollDeltaXY moved, int oldHorz, int oldVert, int newHorz,
                              int newVert);

}  // namespace tessaroxa::controls

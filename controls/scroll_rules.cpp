/*
 * Pure functions behind the scroll box's key, band, wheel, content and layout rules. They take
 * plain integers and return deltas, rectangles or tops, leaving clamping and all window work to
 * the caller.
 */
#include "controls/scroll_rules.h"

namespace tessaroxa::controls {

namespace {

// Virtual-key codes of the keys that scroll.
constexpr unsigned kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
constexpr unsigned kVkNumpad2 = 0x62, kVkNumpad4 = 0x64, kVkNumpad6 = 0x66, kVkNumpad8 = 0x68;

}  // namespace

std::optional<TScrollDeltaXY> KeyScrollDelta(unsigned key, int step) {
  // The sign convention: a positive delta shows what lies before, so Left and Up give +step and
  // Right and Down give -step.
  switch (key) {
    case kVkLeft:
    case kVkNumpad4:
      return TScrollDeltaXY{step, 0};
    case kVkUp:
    case kVkNumpad8:
      return TScrollDeltaXY{0, step};
    case kVkRight:
    case kVkNumpad6:
      return TScrollDeltaXY{-step, 0};
    case kVkDown:
    case kVkNumpad2:
      return TScrollDeltaXY{0, -step};
    default:
      return std::nullopt;
  }
}

std::optional<TScrollDeltaXY> BandScrollDelta(std::uint8_t part, int clientWidth,
                                              int clientHeight) {
  switch (part) {
    case 0:
      // Page steps: with a client 200 pixels wide, part 0 gives +200 and part 1 gives -200.
      return TScrollDeltaXY{clientWidth, 0};
    case 1:
      return TScrollDeltaXY{-clientWidth, 0};
    case 2:
      return TScrollDeltaXY{0, clientHeight};
    case 3:
      return TScrollDeltaXY{0, -clientHeight};
    default:
      return std::nullopt;
  }
}

TScrollDeltaXY WheelScrollDelta(bool wheelUp, int step, bool childrenFitVertically,
                                bool ctrlOrRightButton) {
  const int delta = wheelUp ? step : -step;
  // Ctrl, the right button, or children that already fit vertically each turn the notch
  // horizontal.
  if (childrenFitVertically || ctrlOrRightButton) return {delta, 0};
  return {0, delta};
}

TBoxRect ScrollContentRect(const TBoxRect& childrenUnion, int itemSpacing) {
  TBoxRect r{childrenUnion.left - itemSpacing, childrenUnion.top - itemSpacing,
             childrenUnion.right + itemSpacing, childrenUnion.bottom + itemSpacing};
  // The one-pixel trim applies only from spacing 2 upward; spacings 0 and 1 just inflate the
  // union.
  if (itemSpacing > 1) {
    r.top += 1;
    r.bottom -= 1;
  }
  return r;
}

std::vector<int> StackedTops(const std::vector<int>& heights, int spacing) {
  std::vector<int> tops;
  tops.reserve(heights.size());
  // The first top is one pixel above the spacing, so spacing 0 starts at -1.
  int top = spacing - 1;
  for (int height : heights) {
    tops.push_back(top);
    top += height + spacing;
  }
  return tops;
}

TScrollEvents ScrollEventsFor(TScrollDeltaXY moved, int oldHorz, int oldVert, int newHorz,
                              int newVert) {
  // Either sign alone is enough: moved content with an unchanged bar, or a changed bar with no
  // move, still fires.
  return {moved.dx != 0 || oldHorz != newHorz, moved.dy != 0 || oldVert != newVert};
}

}  // namespace tessaroxa::controls

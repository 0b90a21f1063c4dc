/*
 * Implements button and heading sizing, the button's mouse states and the dialog strip geometry as
 * arithmetic with no window. The mouse model moves between Normal, Hot and Down on Enter, Leave,
 * LeftDown and LeftUp. pressed_ remembers a press that started on the button, so leaving and
 * coming back shows Down again.
 */
#include "controls/button_rules.h"

#include <algorithm>
#include <cmath>

namespace tessaroxa::controls {

int TileLabelHeight(int captionTextHeight, bool captionEmpty) {
  return captionEmpty ? kEmptyTileLabelHeight : captionTextHeight;
}

int ButtonHeight(int captionTextHeight, bool captionEmpty, bool small, int currentHeight) {
  if (captionEmpty) return currentHeight;
  // Example: a text height of 13 gives 23, or 21 when small.
  return captionTextHeight + 8 + (small ? 0 : 2);
}

void ButtonMouseModel::Enter(bool enabled) {
  if (!enabled) return;
  state_ = pressed_ ? TButtonMouse::Down : TButtonMouse::Hot;
}

void ButtonMouseModel::Leave() { state_ = TButtonMouse::Normal; }

void ButtonMouseModel::LeftDown() {
  pressed_ = true;
  state_ = TButtonMouse::Down;
}

bool ButtonMouseModel::LeftUp() {
  // A press dragged off the button (Leave made it Normal) ends with no click, even though pressed_
  // is still set.
  const bool click = pressed_ && state_ == TButtonMouse::Down;
  pressed_ = false;
  if (state_ == TButtonMouse::Down) state_ = TButtonMouse::Hot;
  return click;
}

TRectI DialogStripOnShow(const TRectI& client, const TRectI& fileList, const TRectI& typeCombo) {
  TRectI strip{fileList.right + 3, fileList.bottom + 6, client.right - 6, typeCombo.bottom + 2};
  // A narrow client or a short type box would give right < left or bottom < top; the clamps leave
  // an empty strip instead.
  strip.right = std::max(strip.right, strip.left);
  strip.bottom = std::max(strip.bottom, strip.top);
  return strip;
}

TRectI DialogStripOnResize(const TRectI& strip, int panelLeft, int secondListBottom) {
  const int left = panelLeft + 3;
  const int top = secondListBottom + 6;
  return TRectI{left, top, left + strip.Width(), top + strip.Height()};
}

int DialogResolution(double editValue) {
  if (!std::isfinite(editValue)) return 1;
  // NaN or infinity gives 1. Otherwise the rounded value is held in [1, 1 << 30], so 0.4 rounds to
  // 0 and is raised to 1, and 300.5 gives 301.
  return static_cast<int>(std::clamp(std::lround(editValue), 1L, 1L << 30));
}

}  // namespace tessaroxa::controls

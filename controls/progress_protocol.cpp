/*
 * Keeps the status bar's progress numbers and turns each change into the smallest redraw it needs.
 * Every setter returns None for an unchanged value. Changes to the maximum, position or auto-show
 * go through Redraw, which applies auto-show and then picks WholeBar or Progress. Calls that make
 * two changes, such as Start, merge their requests with Combine.
 */
#include "controls/progress_protocol.h"

#include <algorithm>
#include <limits>

namespace tessaroxa::controls {

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// A message parameter as the bar's Integer: larger values saturate instead of wrapping.
int ToInt(std::int64_t value) { return static_cast<int>(std::clamp(value, kIntMin, kIntMax)); }

}  // namespace

// Relies on the enumerators' order None < Progress < WholeBar.
TProgressRedraw Combine(TProgressRedraw a, TProgressRedraw b) { return std::max(a, b); }

TProgressRedraw TProgressState::Redraw() {
  TProgressRedraw shownChange = TProgressRedraw::None;
  // Example: auto-show hides the bar at position 10 of maximum 10 and shows it at 9 of 10.
  if (autoShow_) shownChange = SetShown(position_ < max_);
  if (!shown_ || max_ <= 0) return TProgressRedraw::WholeBar;
  return Combine(shownChange, TProgressRedraw::Progress);
}

TProgressRedraw TProgressState::SetMax(int value) {
  if (value == max_) return TProgressRedraw::None;
  max_ = value;
  return Redraw();
}

TProgressRedraw TProgressState::SetPosition(int value) {
  if (value == position_) return TProgressRedraw::None;
  position_ = value;
  return Redraw();
}

TProgressRedraw TProgressState::SetShown(bool value) {
  if (value == shown_) return TProgressRedraw::None;
  shown_ = value;
  return TProgressRedraw::WholeBar;
}

TProgressRedraw TProgressState::SetAutoShow(bool value) {
  if (value == autoShow_) return TProgressRedraw::None;
  autoShow_ = value;
  return Redraw();
}

TProgressRedraw TProgressState::Start(int max) {
  TProgressRedraw redraw = SetMax(max);
  return Combine(redraw, SetPosition(0));
}

TProgressRedraw TProgressState::Step(int n) {
  // Sums in 64 bits before clamping, so 2147483600 plus 100 stays at INT_MAX.
  return SetPosition(ToInt(std::int64_t{position_} + n));
}

TProgressRedraw TProgressState::Complete() { return SetPosition(max_); }

TProgressRedraw TProgressState::HandleMessage(std::intptr_t wparam, std::intptr_t lparam) {
  const int value = ToInt(lparam);
  if (wparam == 0) return Start(value);
  if (wparam > 0) return Step(value);
  if (wparam == -1) return Complete();
  // Below -1: the bar starts already advanced by -WParam.
  TProgressRedraw redraw = Start(value);
  // Negating a WParam below -INT_MAX would not fit an int, so the step saturates. Example: WParam
  // -10 with LParam 50 starts at maximum 50, then steps to position 10.
  const std::int64_t steps = wparam < -kIntMax ? kIntMax : -static_cast<std::int64_t>(wparam);
  return Combine(redraw, Step(static_cast<int>(steps)));
}

}  // namespace tessaroxa::controls

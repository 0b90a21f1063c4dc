/*
 * Derives the three face colours of the flat push button. Base channels are picked by style and
 * whether the button is enabled, then shifted by the mouse state and packed as COLORREF values.
 */
#include "ctlpaint/push_button.h"

#include <algorithm>

namespace tessaroxa::ctlpaint {

namespace {

struct Channels {
  int r;
  int g;
  int b;
};

// Packs red in the low byte with green and blue above it. Each shifted channel is clamped, so a
// sign of -1 darkens and 1 lightens.
std::uint32_t Shifted(Channels c, Channels delta, int sign) {
  auto channel = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
  return channel(c.r + sign * delta.r) | (channel(c.g + sign * delta.g) << 8) |
         (channel(c.b + sign * delta.b) << 16);
}

}  // namespace

ButtonColors PushButtonColors(bool new_style, bool enabled, int mouse_state) {
  Channels upper{250, 250, 250};
  Channels lower{243, 243, 243};
  if (enabled) {
    upper = new_style ? Channels{240, 243, 220} : Channels{231, 243, 246};
    lower = new_style ? Channels{240, 248, 200} : Channels{216, 240, 248};
  }
  Channels delta{0, 0, 0};
  int sign = 1;
  // For example, hot with the old style and enabled lifts upper 231,243,246 to 247,251,253. Down
  // darkens lower 216,240,248 to 204,224,235. The outline never takes a shift.
  if (mouse_state == 1) {
    delta = new_style ? Channels{6, 7, 13} : Channels{16, 8, 7};
  } else if (mouse_state == 2) {
    delta = Channels{12, 16, 13};
    sign = -1;
  }
  const Channels outline = enabled ? Channels{200, 224, 232} : Channels{218, 218, 218};
  return {Shifted(upper, delta, sign), Shifted(lower, delta, sign), Shifted(outline, {}, 1)};
}

}  // namespace tessaroxa::ctlpaint

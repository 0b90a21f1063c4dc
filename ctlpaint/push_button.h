// Face colours of the flat two-tone push button.
#pragma once

#include <cstdint>

namespace tessaroxa::ctlpaint {

struct ButtonColors {
  std::uint32_t upper = 0;  // COLORREF of the upper half, down to the middle row
  std::uint32_t lower = 0;
  std::uint32_t outline = 0;
  friend bool operator==(const ButtonColors&, const ButtonColors&) = default;
};

// Mouse state 1 is hot, 2 down, any other normal. Each channel is kept within
// 0-255, whatever state a caller passes with a disabled button.
ButtonColors PushButtonColors(bool new_style, bool enabled, int mouse_state);

}  // namespace tessaroxa::ctlpaint

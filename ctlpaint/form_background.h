// The vertical gradient behind the system's own dialogs and the control bar.
#pragma once

#include <cstdint>
#include <vector>

namespace tessaroxa::ctlpaint {

// COLORREF (0x00BBGGRR) of row `y` of a gradient `height` rows high: white at the
// top, running towards RGB(216, 240, 248).
std::uint32_t GradientRowColor(int y, int height);

// Rows [top, bottom) filled in one colour.
struct GradientBand {
  int top = 0;
  int bottom = 0;
  std::uint32_t color = 0;
  friend bool operator==(const GradientBand&, const GradientBand&) = default;
};

// The gradient as bands of equal colour, one brush each; empty for a height of 0
// or less.
std::vector<GradientBand> GradientBands(int height);

}  // namespace tessaroxa::ctlpaint

/*
 * Computes the MDI client's grid lines and the edit shortcut words.
 */
#include "ctlpaint/mdi_frame.h"

#include <algorithm>

namespace tessaroxa::ctlpaint {

std::vector<GridLine> GridLines(int width, int height, int step) {
  std::vector<GridLine> lines;
  if (step <= 0) return lines;
  // Counts steps of the larger side: width 100, height 40 and step 8 give 12 steps, with
  // horizontal lines at 8 to 32 and vertical ones at 8 to 96.
  const int count = std::max(width / step, height / step);
  for (int i = 1; i <= count; ++i) {
    const int p = i * step;
    if (p < height) lines.push_back({0, p, width, p});
    if (p < width) lines.push_back({p, 0, p, height});
  }
  return lines;
}

std::array<std::uint16_t, 5> EditShortcuts(std::intptr_t wparam) {
  if (wparam <= 0) return {};
  constexpr std::uint16_t kCtrl = 0x4000;
  return {kCtrl | 'Z', kCtrl | 'C', kCtrl | 'X', kCtrl | 'V', 0x002E};
}

}  // namespace tessaroxa::ctlpaint

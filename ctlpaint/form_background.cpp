/*
 * Computes the dialog gradient row by row, each channel falling linearly from 255. Runs of equal
 * rows are merged into bands, so the painter fills one rectangle per colour.
 */
#include "ctlpaint/form_background.h"

#include "common/numeric.h"

namespace tessaroxa::ctlpaint {

namespace {

std::uint32_t Channel(int drop, int y, int height) {
  return static_cast<std::uint32_t>(
      Round(255.0 - static_cast<double>(drop) * static_cast<double>(y) / height));
}

}  // namespace

std::uint32_t GradientRowColor(int y, int height) {
  if (height <= 0) return 0xFFFFFF;
  // Red drops by 39, green by 15 and blue by 7; at y = 50 of 100, red is Round(235.5).
  return Channel(39, y, height) | (Channel(15, y, height) << 8) | (Channel(7, y, height) << 16);
}

std::vector<GradientBand> GradientBands(int height) {
  std::vector<GradientBand> bands;
  if (height <= 0) return bands;
  GradientBand band{0, 0, GradientRowColor(0, height)};
  for (int y = 1; y < height; ++y) {
    const std::uint32_t color = GradientRowColor(y, height);
    if (color == band.color) continue;
    band.bottom = y;
    bands.push_back(band);
    band = {y, y, color};
  }
  band.bottom = height;
  bands.push_back(band);
  return bands;
}

}  // namespace tessaroxa::ctlpaint

/*
 * Pure arithmetic for banded metafile rendering. MetafileBands picks rows per band from the 1-bit
 * row stride and a byte budget, and BandRows maps band k into the bottom-up buffer. The Emf
 * functions size the enlarged ink scan and the stretch rectangle, and BorderLineWidth measures an
 * edge line through EdgeRun.
 */
#include "engraveplugin/band_layout.h"

#include <algorithm>

#include "common/dib_stride.h"
#include "engraveplugin/job_geometry.h"

namespace tessaroxa::engraveplugin {
namespace {

// Ink pixels in a run from the start; a white first pixel followed by ink counts that
// ink plus one (the white ring outside the line).
template <typename Ink>
std::int32_t EdgeRun(std::int32_t limit, Ink ink) {
  // Ink at 0, 1 and 2 gives 3. A white pixel 0 with ink at 1 to 3 gives j = 4, that is three ink
  // pixels plus one. White at both 0 and 1 gives 0.
  std::int32_t i = 0;
  while (i < limit && ink(i)) ++i;
  if (i > 0) return i;
  std::int32_t j = 1;
  while (j < limit && ink(j)) ++j;
  return j > 1 ? j : 0;
}

}  // namespace

std::optional<BandLayout> MetafileBands(std::int32_t width, std::int32_t height,
                                        std::int64_t band_bytes) {
  if (width <= 0 || height <= 0 || band_bytes <= 0) return std::nullopt;
  BandLayout layout;
  layout.RowBytes = static_cast<std::int32_t>(DibRowStride(static_cast<std::uint64_t>(width), 1));
  layout.BandRows = height;
  // The rows are split only when the whole picture exceeds the budget. Width 3937 gives 496-byte
  // rows; with a 65536-byte budget, R = 65536 / 496 + 1 = 133.
  if (std::int64_t{height} * layout.RowBytes > band_bytes) {
    // A single row larger than the budget still yields bands of 2 rows.
    layout.BandRows = layout.RowBytes > band_bytes
                          ? 2
                          : static_cast<std::int32_t>(band_bytes / layout.RowBytes + 1);
  }
  // Rounds up: 3937 rows at R = 133 is 29 full bands plus one of 80 rows, so 30 bands.
  layout.Bands = height / layout.BandRows + (height % layout.BandRows > 0 ? 1 : 0);
  return layout;
}

BandCopy BandRows(const BandLayout& layout, std::int32_t height, std::int32_t band) {
  const std::int64_t first = std::int64_t{band} * layout.BandRows;
  const auto rows =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(height - first, 0, layout.BandRows));
  // Band 0 of 3937 rows at R = 133 gives (0, 3804, 133). Band 29 gives (53, 0, 80): the short last
  // band lands at the buffer's first rows, from its bitmap's upper part.
  return {layout.BandRows - rows, static_cast<std::int32_t>(height - first - rows), rows};
}

InkScanArea EmfInkScanArea(std::int32_t w, std::int32_t h, std::int32_t work_dpi) {
  const std::int32_t e = std::min(w / 2, work_dpi);
  // The height grows in proportion to the added width, plus one pixel each way: w = 1000, h = 500
  // and dpi 300 give 1301 × 651.
  return {w + e + 1, h + MulDiv(h, e + 1, w) + 1};
}

IntRect EmfDrawRectAfterScan(std::int32_t w, std::int32_t h, std::int32_t ink_right,
                             std::int32_t ink_bottom) {
  IntRect rect;
  // Stretches so that the found ink reaches w: w = 1000 with ink_right = 800 gives 1250 - 1 =
  // 1249.
  if (ink_right > 0) rect.Right = MulDiv(w, w, ink_right) - 1;
  if (ink_bottom > 0) rect.Bottom = MulDiv(h, h, ink_bottom) - 1;
  return rect;
}

std::int32_t BorderLineWidth(std::int32_t w, std::int32_t h, const InkTest& ink) {
  if (w <= 0 || h <= 0) return 0;
  const std::int32_t row = h / 3;
  const std::int32_t across = EdgeRun(w / 2, [&](std::int32_t x) { return ink(x, row); });
  // No run across the row means 0, and the column is then not measured.
  if (across <= 0) return across;
  // Computed in 64 bits so that 2 * w cannot overflow.
  const std::int32_t column = static_cast<std::int32_t>(2 * std::int64_t{w} / 3);
  const std::int32_t down = EdgeRun(h / 2, [&](std::int32_t y) { return ink(column, y); });
  return std::min(across, down);
}

}  // namespace tessaroxa::engraveplugin

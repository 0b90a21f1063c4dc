// Rasterising a metafile job straight into the compiler's buffer, band by band: the
// band size, where each band's rows land in the bottom-up buffer, the rectangle that
// stretches an enhanced metafile's ink to the job size, and the width of a solid border
// line. Pure arithmetic over sizes and a pixel test; the Win32 side draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace tessaroxa::engraveplugin {

// A band bitmap is kept near this many bytes.
inline constexpr std::int64_t kBandBytes = 4194304;

struct BandLayout {
  std::int32_t RowBytes = 0;  // of a 1-bit row padded to 32 bits
  std::int32_t BandRows = 0;  // R
  std::int32_t Bands = 0;
};
// Nothing when a side is not above 0.
std::optional<BandLayout> MetafileBands(std::int32_t width, std::int32_t height,
                                        std::int64_t band_bytes = kBandBytes);

// Band k's rows: `Rows` memory rows of the band bitmap from `SourceRow` go to the
// buffer's memory rows from `DestRow` (both bottom-up). A last band shorter than R holds
// the buffer's first rows, which are its bitmap's top rows.
struct BandCopy {
  std::int32_t SourceRow = 0;
  std::int32_t DestRow = 0;
  std::int32_t Rows = 0;
  friend bool operator==(const BandCopy&, const BandCopy&) = default;
};
BandCopy BandRows(const BandLayout& layout, std::int32_t height, std::int32_t band);

struct IntRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const IntRect&, const IntRect&) = default;
};

// The ink scan of an enhanced metafile stretched to w × h: the scanned area reaches
// past the job by e = min(w div 2, work_dpi) so that ink drawn beyond the frame is found.
struct InkScanArea {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};
InkScanArea EmfInkScanArea(std::int32_t w, std::int32_t h, std::int32_t work_dpi);
// The drawing rectangle after the scans found the rightmost ink column and the lowest
// ink row (0 for none): it stretches the ink to w × h; (0, 0, 0, 0) without ink.
IntRect EmfDrawRectAfterScan(std::int32_t w, std::int32_t h, std::int32_t ink_right,
                             std::int32_t ink_bottom);

// The width of a solid line along the picture's edge, measured across row H div 3 and
// column 2W div 3 from the outside; a white outermost ring in front of the line counts
// as one more. 0 when none.
using InkTest = std::function<bool(std::int32_t x, std::int32_t y)>;
std::int32_t BorderLineWidth(std::int32_t w, std::int32_t h, const InkTest& ink);

}  // namespace tessaroxa::engraveplugin

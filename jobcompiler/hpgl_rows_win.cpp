/*
 * Draws a plotter drawing band by band onto 1-bit canvases and keeps each row's black x positions,
 * trimmed to the rows and columns that hold ink. CompileHpglRaster turns its own copy of the
 * drawing, sizes the progress count and passes the rows from ToRows to CompileRasterRows.
 */
#include "jobcompiler/hpgl_rows_win.h"

#include <algorithm>
#include <limits>

#include "jobcompiler/hpgl_canvas_win.h"
#include "jobcompiler/job_picture.h"

namespace tessaroxa::jobcompiler {
namespace {

constexpr std::size_t kBandBytes = 1 << 20;

// Rows per band: a mebibyte of rows and one more, or two when a row alone is larger.
std::int32_t BandRows(std::int32_t width, std::int32_t height) {
  const std::size_t stride = RowStride(width);
  // Example: width 1000 gives a stride of 128 bytes, so 1048576 / 128 + 1 = 8193 rows per band,
  // cut to the height when that is smaller.
  const std::size_t rows = stride > kBandBytes ? 2 : kBandBytes / stride + 1;
  return static_cast<std::int32_t>(std::min<std::size_t>(rows, static_cast<std::size_t>(height)));
}

}  // namespace

std::optional<RowPixelLists> ToRows(const THPGLGraphic& graphic, CompileProgress& progress) {
  if (graphic.Empty()) return std::nullopt;
  const std::int32_t width = graphic.Width(), height = graphic.Height();
  const std::int32_t band_rows = BandRows(width, height);
  std::vector<std::vector<std::int32_t>> rows;
  std::int32_t first_row = -1, last_row = -1;
  std::int32_t smallest = std::numeric_limits<std::int32_t>::max(), largest = -1;
  std::size_t pixels = 0;
  for (std::int32_t top = 0; top < height; top += band_rows) {
    const std::int32_t count = std::min(band_rows, height - top);
    MonoCanvas band(width, count);
    if (!band.Valid()) return std::nullopt;
    // The y offset of -top shifts the drawing so that its row top lands on the band's first row.
    DrawPolylines(band.Dc(), graphic, true, 0, -top);
    // Pending GDI drawing must reach the bits before they are read.
    GdiFlush();
    for (std::int32_t y = 0; y < count; ++y) {
      const std::uint8_t* bits = band.Row(y);
      std::vector<std::int32_t> row;
      for (std::int32_t x = 0; x < width; ++x) {
        // A clear bit is black: x = 10 tests bit 0x20 of byte 1, counting from the highest bit.
        if ((bits[x / 8] & (0x80u >> (x % 8))) == 0) row.push_back(x);
      }
      if (!row.empty()) {
        if (first_row < 0) first_row = top + y;
        last_row = top + y;
        smallest = std::min(smallest, row.front());
        largest = std::max(largest, row.back());
        pixels += row.size();
        if (pixels > kMaxRowPixels) return std::nullopt;
      }
      // Rows above the first inked row are dropped, but empty rows after it are kept so the row
      // indices stay contiguous; the resize below cuts the empty tail.
      if (first_row >= 0) rows.push_back(std::move(row));
      if (!progress.Advance(1)) return std::nullopt;
    }
  }
  if (first_row < 0) return std::nullopt;
  rows.resize(static_cast<std::size_t>(last_row - first_row + 1));
  for (auto& row : rows) {
    // Moves every x left by the smallest inked x: inked x from 5 to 12 become 0 to 7, and the
    // width is 8.
    for (std::int32_t& x : row) x -= smallest;
  }
  RowPixelLists lists;
  lists.Width = largest - smallest + 1;
  lists.Height = static_cast<std::int32_t>(rows.size());
  lists.Rows = std::move(rows);
  return lists;
}

RasterCompileResult CompileHpglRaster(THPGLGraphic graphic, TJobSettings& job,
                                      const RasterDevice& device, CompileProgress& progress,
                                      StatusSink& sink, std::string& text) {
  if (graphic.Empty()) return RasterCompileResult::kEmptyPicture;
  if (job.Rotate < 0 || job.Rotate > 3) {
    sink.PostStatus(eskJobFinished, kNoJobCompiled);
    return RasterCompileResult::kInvalidSettings;
  }
  graphic.Turn(job.Mirror, job.Rotate);
  progress.Begin(2 * std::int64_t{graphic.Height()});
  const std::optional<RowPixelLists> rows = ToRows(graphic, progress);
  if (!rows) {
    // A cancel is told apart from every other failure of ToRows, which all post that no job was
    // compiled.
    if (progress.Cancelled()) return RasterCompileResult::kCancelled;
    sink.PostStatus(eskJobFinished, kNoJobCompiled);
    return RasterCompileResult::kNothingToBurn;
  }
  return CompileRasterRows(*rows, job, device, progress, sink, text);
}

}  // namespace tessaroxa::jobcompiler

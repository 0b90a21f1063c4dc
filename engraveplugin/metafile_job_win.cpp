// A metafile job is never rasterised as one picture: it is drawn band by band into a
// band bitmap whose rows are copied straight into the compiler's buffer.
#include <cstring>

#include "common/gdi_holders_win.h"
#include "engraveplugin/engrave_job_win.h"
#include "engraveplugin/metafile_file_win.h"
#include "imaging/pixvane.h"
#include "jobcompiler/band_buffer.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;

struct BandBitmap {
  OwnedGdi<HBITMAP> bitmap;
  std::uint8_t* bits = nullptr;
  std::size_t bytes = 0;

  BandBitmap(std::int32_t w, std::int32_t rows, std::int32_t row_bytes)
      : bitmap(Create1BitDIBitmap(w, rows)) {
    DIBSECTION section{};
    if (!bitmap || GetObjectW(bitmap.get(), sizeof(section), &section) != sizeof(section) ||
        section.dsBm.bmBits == nullptr || section.dsBm.bmWidthBytes != row_bytes) {
      return;
    }
    bits = static_cast<std::uint8_t*>(section.dsBm.bmBits);
    bytes = static_cast<std::size_t>(row_bytes) * rows;
  }
  void Fill(std::uint8_t value) {
    GdiFlush();
    std::memset(bits, value, bytes);
  }
};

// Geometry and drawing rectangle scaled for the rotary attachment.
TLocateFrameGeometry ScaledFrame(TLocateFrameGeometry g, RotaryScale scale) {
  g.Width = ScaledLength(g.Width, scale.X);
  g.ExtX = ScaledLength(g.ExtX, scale.X);
  g.OffsetX = ScaledLength(g.OffsetX, scale.X);
  g.Height = ScaledLength(g.Height, scale.Y);
  g.ExtY = ScaledLength(g.ExtY, scale.Y);
  g.OffsetY = ScaledLength(g.OffsetY, scale.Y);
  return g;
}

// The width of the drawing's border line as a full-size drawing would show it: its
// row H div 3 and its column 2W div 3 are drawn alone, so the answer does not depend on
// the band height.
std::int32_t MetafileBorderWidth(const JobMetafile& metafile, RECT draw, std::int32_t w,
                                 std::int32_t h) {
  const std::int32_t row = h / 3;
  const auto column = static_cast<std::int32_t>(2 * std::int64_t{w} / 3);
  const MonoStrip across(w, 1), down(1, h);
  if (!across || !down) return 0;
  RECT at_row = draw, at_column = draw;
  OffsetRect(&at_row, 0, -row);
  OffsetRect(&at_column, -column, 0);
  metafile.Play(across.dc(), at_row);
  metafile.Play(down.dc(), at_column);
  return BorderLineWidth(w, h, [&](std::int32_t x, std::int32_t y) {
    return y == row ? across.Black(x, 0) : down.Black(0, y);
  });
}

// Draws every band and copies it into the buffer; false when a band could not be made.
bool DrawBands(const EngraveJob& job, const JobMetafile& metafile, TJobFileKind kind,
               const TLocateFrameGeometry& g, const BandLayout& layout, RotaryScale scale,
               std::uint8_t* buffer, const JobTargets& targets) {
  const TEngraverSettings& s = targets.Settings;
  const std::int32_t rows = layout.BandRows;
  BandBitmap band(g.Width, rows, layout.RowBytes);
  MemoryDC dc;
  if (band.bits == nullptr || !dc) return false;
  DcSelection selected(dc.get(), band.bitmap.get());

  RECT draw =
      kind == TJobFileKind::jfkEMF ? job.EmfDrawRect : RECT{0, 0, job.JobWidth, job.JobHeight};
  draw.right = ScaledLength(draw.right, scale.X);
  draw.bottom = ScaledLength(draw.bottom, scale.Y);
  const bool framed = FramesPicture(s);
  std::int32_t border = 0;
  if (framed) {
    OffsetRect(&draw, -g.OffsetX, -g.OffsetY);
  } else if (!s.OutBoundsLine) {
    border = MetafileBorderWidth(metafile, draw, g.Width, g.Height);
  }
  for (std::int32_t k = 0; k < layout.Bands; ++k) {
    if (framed) {
      band.Fill(0x00);
      DrawLocateFrame(dc.get(), g, -k * rows, s.LocateFrame);
      metafile.Play(dc.get(), draw);
    } else {
      band.Fill(0xFF);
      metafile.Play(dc.get(), draw);
      if (!s.OutBoundsLine && border > 0) EraseBorderLine(dc.get(), draw, border);
    }
    GdiFlush();
    const BandCopy copy = BandRows(layout, g.Height, k);
    const std::size_t row_bytes = static_cast<std::size_t>(layout.RowBytes);
    std::memcpy(buffer + copy.DestRow * row_bytes, band.bits + copy.SourceRow * row_bytes,
                copy.Rows * row_bytes);
    OffsetRect(&draw, 0, -rows);
  }
  return true;
}

}  // namespace

bool StartMetafileJob(EngraveJob& job, TJobFileKind kind, const JobTargets& targets) {
  jobcompiler::ControlSurface& compiler = targets.Compiler;
  const TLocateFrameGeometry unscaled = SendLocateFrame(job.JobWidth, job.JobHeight, targets);
  const RotaryScale scale = SendRotaryScale(job.JobWidth, job.JobHeight, targets);
  const TLocateFrameGeometry g = ScaledFrame(unscaled, scale);
  const std::optional<BandLayout> layout = MetafileBands(g.Width, g.Height, targets.BandBytes);
  // A job with a side of 0, or larger than the compiler accepts, is not started.
  if (!layout || !JobPictureBytes(g.Width, g.Height)) return false;
  const JobMetafile metafile(ReadJobFile(job.JobFileName), kind);
  if (!metafile || !WaitWhileCompiling(compiler, targets.CompilingWaitMs)) return false;

  const std::int32_t size[2] = {g.Width, g.Height};
  auto* buffer = reinterpret_cast<std::uint8_t*>(compiler.SetAddress(spBandBuffer, size));
  if (buffer == nullptr || !DrawBands(job, metafile, kind, g, *layout, scale, buffer, targets)) {
    // Releases any buffer, so that nothing half drawn is compiled.
    compiler.Set(spBandsDone, 0);
    return false;
  }
  return compiler.SetAddress(spBandsDone, size) != 0;
}

}  // namespace tessaroxa::engraveplugin

#include <algorithm>

#include "engraveplugin/engrave_job_win.h"
#include "engraveplugin/metafile_file_win.h"
#include "engraveplugin/metafile_header.h"
#include "jobcompiler/cmdforge.h"

namespace tessaroxa::engraveplugin {
namespace {

// The drawing stretched to w × h is moved left (or up) one pixel at a time over a single
// column (or row); the first drawing column (row) from the far end that holds ink ends
// the scan. Answers its index, 0 when none of the scanned ones holds ink.
std::int32_t ScanInk(const JobMetafile& metafile, std::int32_t w, std::int32_t h, std::int32_t scan,
                     std::int32_t across, bool columns) {
  const MonoStrip strip(columns ? 1 : across, columns ? across : 1);
  if (!strip) return 0;
  const auto inked = [&] {
    for (std::int32_t i = 0; i < across; ++i) {
      if (columns ? strip.Black(0, i) : strip.Black(i, 0)) return true;
    }
    return false;
  };
  for (std::int32_t at = scan; at >= 1; --at) {
    const RECT rect = columns ? RECT{-at, 0, w - at, h} : RECT{0, -at, w, h - at};
    metafile.Play(strip.dc(), rect);
    if (inked()) return at;
  }
  return 0;
}

bool MeasureMetafile(EngraveJob& job, TJobFileKind kind, std::int32_t work_dpi, IntSize& size) {
  const std::vector<std::uint8_t> bytes = ReadJobFile(job.JobFileName);
  if (kind == TJobFileKind::jfkWMF) {
    const auto header = ReadWmfHeader(bytes.data(), bytes.size());
    const auto job_size =
        header ? WmfJobSize(*header, ScreenPixelsPerInch(), work_dpi) : std::nullopt;
    if (!job_size) return false;
    size = *job_size;
    return true;
  }
  const auto header = ReadEmfHeader(bytes.data(), bytes.size());
  const auto job_size = header ? EmfJobSize(*header, work_dpi) : std::nullopt;
  const JobMetafile metafile(bytes, kind);
  if (!job_size || !metafile) return false;
  size = *job_size;
  const InkScanArea area = EmfInkScanArea(size.X, size.Y, work_dpi);
  const std::int32_t right = ScanInk(metafile, size.X, size.Y, area.Width, area.Height, true);
  const std::int32_t bottom = ScanInk(metafile, size.X, size.Y, area.Height, area.Width, false);
  const IntRect rect = EmfDrawRectAfterScan(size.X, size.Y, right, bottom);
  job.EmfDrawRect = {rect.Left, rect.Top, rect.Right, rect.Bottom};
  return true;
}

}  // namespace

bool MeasureJob(EngraveJob& job, TJobFileKind kind, const JobTargets& targets) {
  const TEngraverSettings& s = targets.Settings;
  job.JobWidth = job.JobHeight = 0;
  job.JobWidthMm = job.JobHeightMm = 0.0;
  IntSize size;
  bool measured = false;
  if (kind == TJobFileKind::jfkPicture) {
    BITMAP bitmap{};
    measured = job.WorkBitmap != nullptr &&
               GetObjectW(job.WorkBitmap, sizeof(bitmap), &bitmap) == sizeof(bitmap);
    size = {bitmap.bmWidth, bitmap.bmHeight};
  } else if (kind == TJobFileKind::jfkHPGL) {
    int hpgl[2] = {0, 0};
    GetHPGLImageSize(hpgl, job.JobFileName.c_str());
    size = {hpgl[0], hpgl[1]};
    measured = true;
  } else {
    measured = MeasureMetafile(job, kind, WorkDpi(s), size);
  }
  if (!measured || size.X <= 0 || size.Y <= 0) return false;
  // A page picture's mm come from the step and resolution it was rendered at.
  const bool page = kind == TJobFileKind::jfkPicture && !job.FileMode;
  const JobSize measured_size =
      page ? MeasuredJobSize(size.X, size.Y, job.Rendered.Step, job.Rendered.Dpi)
           : MeasuredJobSize(size.X, size.Y, CurrentStep(s), s.SystemDPI);
  job.JobWidth = measured_size.Width;
  job.JobHeight = measured_size.Height;
  job.JobWidthMm = measured_size.WidthMm;
  job.JobHeightMm = measured_size.HeightMm;
  job.Hint = JobSizeHint(measured_size);
  return true;
}

}  // namespace tessaroxa::engraveplugin
